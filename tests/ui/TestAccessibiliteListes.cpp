#include "AccessibiliteListes.h"
#include "AideAccessibilite.h"
#include "AideControles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace
{
std::string Nom(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
}
} // namespace

TEST(AccessibiliteListes, UneListeEstNommeeParSonLibelleEtLueParSaValeur)
{
    InstallerAccessibiliteListes();
    std::unique_ptr<QWidget> fenetre{CreerFenetreControles(QSize(300, 200))};
    auto* groupe = new QGroupBox(QStringLiteral("Informations"), fenetre.get());
    groupe->setGeometry(0, 0, 300, 200);
    const QStringList types{QStringLiteral("Voiture"), QStringLiteral("Deux roues")};
    const auto liste = [&](int y) {
        auto* l = new QComboBox(groupe);
        l->addItems(types);
        l->setGeometry(120, y, 100, 21);
        return l;
    };
    // By the label whose buddy it is, whatever is chosen; the accessible name comes first.
    auto* libelle = new QLabel(QStringLiteral("&Type"), groupe);
    auto* type = liste(10);
    libelle->setBuddy(type);
    auto* nommee = liste(40);
    nommee->setAccessibleName(QStringLiteral("Puissance fiscale"));
    auto* seule = liste(70);
    auto* vide = liste(100);
    vide->setCurrentIndex(-1);
    ActiverFenetre(fenetre.get());
    EXPECT_EQ(Nom(type), "Type");
    type->setCurrentIndex(1);
    EXPECT_EQ(Nom(type), "Type");
    EXPECT_EQ(Nom(nommee), "Puissance fiscale");
    // Neither: what Qt said of it before (its value, or its group's caption when empty).
    EXPECT_EQ(Nom(seule), "Voiture");
    EXPECT_EQ(Nom(vide), "Informations");
    // The check of a window finds the one named by its value.
    const QStringList fautes = ControlesMalNommes(fenetre.get());
    ASSERT_EQ(fautes.size(), 1);
    EXPECT_TRUE(fautes[0].endsWith(QStringLiteral("ComboBox 'Voiture': named by its value")))
        << fautes[0].toStdString();

    // The value is the current item, also read as the control's text.
    QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(type);
    EXPECT_EQ(acces->role(), QAccessible::ComboBox);
    EXPECT_EQ(acces->text(QAccessible::Value), QStringLiteral("Deux roues"));
    ASSERT_NE(acces->textInterface(), nullptr);
    EXPECT_EQ(acces->textInterface()->text(0, acces->textInterface()->characterCount()), QStringLiteral("Deux roues"));

    // Its list is its child; its action opens and closes it, once the call has returned.
    ASSERT_EQ(acces->childCount(), 1);
    EXPECT_EQ(acces->child(0)->object(), static_cast<QObject*>(type->view()));
    EXPECT_EQ(acces->indexOfChild(acces->child(0)), 0);
    ASSERT_NE(acces->actionInterface(), nullptr);
    EXPECT_FALSE(acces->state().expanded);
    acces->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(type->view()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(type->view()->isVisible());
    EXPECT_TRUE(acces->state().expanded);
    acces->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(type->view()->isVisible());

    // An editable list keeps its line's text as its own.
    type->setEditable(true);
    type->setEditText(QStringLiteral("Camion"));
    EXPECT_EQ(acces->text(QAccessible::Value), QStringLiteral("Camion"));
    EXPECT_EQ(acces->childCount(), 2);
    EXPECT_EQ(acces->child(1)->object(), static_cast<QObject*>(type->lineEdit()));
}
