#include "AccessibiliteControles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace
{
class TInterfaceControle : public QAccessibleWidget
{
public:
    TInterfaceControle(QWidget* widget, TControleAccessible* controle)
        : QAccessibleWidget(widget, controle->RoleAccessible()), FControle(controle)
    {
    }

    QString text(QAccessible::Text texte) const override
    {
        const QString propre = FControle->TexteAccessible(texte);
        return propre.isEmpty() ? QAccessibleWidget::text(texte) : propre;
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        FControle->EtatAccessible(etat);
        return etat;
    }

    QStringList actionNames() const override
    {
        return FControle->ActionsAccessibles() + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (FControle->ActionsAccessibles().contains(action))
            FControle->ExecuterActionAccessible(action);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TControleAccessible* FControle;
};

QAccessibleInterface* FabriqueControles(const QString&, QObject* objet)
{
    auto* widget = qobject_cast<QWidget*>(objet);
    if (!widget)
        return nullptr;
    if (auto* controle = dynamic_cast<TControleAccessible*>(widget))
        return new TInterfaceControle(widget, controle);
    return nullptr;
}
} // namespace

void InstallerAccessibiliteControles()
{
    static const bool installee = []() {
        QAccessible::installFactory(FabriqueControles);
        return true;
    }();
    (void)installee;
}
