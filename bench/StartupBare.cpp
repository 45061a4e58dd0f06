// The yardstick of the start-up benchmark: a bare Qt Widgets window of the
// size given as the first argument ("<width>x<height>"), nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList size = QString::fromLocal8Bit(argc > 1 ? argv[1] : "").split(QLatin1Char('x'));
    QWidget window;
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    window.show();
    return app.exec();
}
