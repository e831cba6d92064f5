// The baseline of bench_BenchDemarrage: a bare Qt program that shows an empty main window, watched
// the same way as the real program (one line once the window has been painted).

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTextStream>
#include <QTimer>

namespace
{
class TGuet : public QObject
{
public:
    explicit TGuet(QWidget* fenetre) : FFenetre(fenetre) { fenetre->installEventFilter(this); }

    bool eventFilter(QObject* objet, QEvent* event) override
    {
        if (objet == FFenetre && event->type() == QEvent::Paint) {
            FFenetre->removeEventFilter(this);
            QTimer::singleShot(0, []() {
                QTextStream(stdout) << "affichee" << Qt::endl;
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* FFenetre;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    fenetre.resize(900, 640);
    TGuet guet(&fenetre);
    fenetre.show();
    return application.exec();
}
