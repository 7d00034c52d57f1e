// The reference of the start-up benchmark: the least a Qt Widgets program
// does before its first window appears.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}
