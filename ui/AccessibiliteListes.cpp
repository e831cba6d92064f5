#include "AccessibiliteListes.h"

#include "AccessibiliteControles.h"
#include "ExecutionProtegee.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace
{
class TAccessibleListe : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TAccessibleListe(QComboBox* liste) : QAccessibleWidget(liste, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Valeur();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (const QString nom = NomParLibelle(Liste()); !nom.isEmpty())
            return nom;
        // Neither: what Qt says of it.
        return Valeur().isEmpty() ? QAccessibleWidget::text(t) : Valeur();
    }

    int childCount() const override { return Liste()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Liste()->view());
        if (index == 1 && Liste()->lineEdit())
            return QAccessible::queryAccessibleInterface(Liste()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        if (!enfant)
            return -1;
        if (enfant->object() == Liste()->view())
            return 0;
        return Liste()->lineEdit() && enfant->object() == Liste()->lineEdit() ? 1 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Liste()->view()->isVisible();
        s.editable = Liste()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return CommandeBloquee(Liste()) ? QStringList() : QStringList{showMenuAction(), pressAction()};
    }
    QString localizedActionDescription(const QString& action) const override
    {
        return action == showMenuAction() || action == pressAction() ? QStringLiteral("Ouvrir la liste") : QString();
    }
    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action))
            return;
        if (Liste()->view()->isVisible())
            Liste()->hidePopup();
        else
            Liste()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && !Liste()->lineEdit())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text of a list the user cannot type in: its current item, read only.
    void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int debut, int fin) const override { return Valeur().mid(debut, fin - debut); }
    int characterCount() const override { return int(Valeur().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* debut, int* fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return {};
    }

private:
    QComboBox* Liste() const { return static_cast<QComboBox*>(widget()); }
    QString Valeur() const { return Liste()->lineEdit() ? Liste()->lineEdit()->text() : Liste()->currentText(); }
};

QAccessibleInterface* FabriqueListes(const QString& classe, QObject* objet)
{
    // Only the platform's own list: a class of its own may describe itself.
    if (classe == QLatin1String("QComboBox"))
        if (auto* liste = qobject_cast<QComboBox*>(objet))
            return new TAccessibleListe(liste);
    return nullptr;
}
} // namespace

void InstallerAccessibiliteListes()
{
    static const bool installe = [] {
        QAccessible::installFactory(FabriqueListes);
        return true;
    }();
    Q_UNUSED(installe);
}
