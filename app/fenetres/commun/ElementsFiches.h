#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

/// Keyboard preview: the window's handler sees every key pressed in the window, on whichever control,
/// before that control; a key it accepts goes no further. Installed on the window's controls as they
/// are when it is called.
class TApercuClavier : public QObject
{
public:
    TApercuClavier(QWidget* fiche, std::function<void(QKeyEvent*)> formKeyDown);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    std::function<void(QKeyEvent*)> FFormKeyDown;
};

/// Escape alone: the handler of the windows that close on it.
bool ToucheEchap(const QKeyEvent* evenement);

/// Places the window in the middle of its screen's available area.
void CentrerSurEcran(QWidget* fiche);
