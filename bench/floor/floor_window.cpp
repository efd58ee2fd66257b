// The floor of the process start-up benchmark: the least a Qt Widgets program does before its
// main window is on screen (a main window with a text editor, nothing else).
#include <QApplication>
#include <QMainWindow>
#include <QTextEdit>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setCentralWidget(new QTextEdit(&window));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
