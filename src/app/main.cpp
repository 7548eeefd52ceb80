#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("ZR60B Data Logging Program Version 3.0"));
    label.show();
    return app.exec();
}
