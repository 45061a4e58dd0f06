// The yardsticks of the start-up benchmark: a bare Qt Widgets window of the
// size given as the first argument ("<width>x<height>") with nothing in it,
// or, when a second argument is given, a window of that size showing that
// one line of text, which costs what any window with text costs (the font
// configuration, the font files, shaping).

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList size = QString::fromLocal8Bit(argc > 1 ? argv[1] : "").split(QLatin1Char('x'));
    const auto window = argc > 2 ? std::make_unique<QLabel>(QString::fromLocal8Bit(argv[2]))
                                 : std::make_unique<QWidget>();
    window->resize(size.value(0).toInt(), size.value(1).toInt());
    window->show();
    return app.exec();
}
