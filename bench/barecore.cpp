#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// The floor of kertapos-cli: a QtCore program that reads a file whole and writes it to stdout.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QFile in(app.arguments().value(1));
    if (!in.open(QIODevice::ReadOnly)) {
        return 1;
    }
    const QByteArray bytes = in.readAll();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) ? 0 : 1;
}
