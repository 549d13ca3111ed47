/*
 * Shows an empty titled window and runs Qt's event loop.
 */
#include <QApplication>
#include <QMainWindow>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Tarnwick IDE, v1.00");
    w.show();
    return app.exec();
}
