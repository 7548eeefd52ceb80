// ZR60B Log: the desktop companion of the ZR60B ignition module.
#include <QApplication>

#include "app/Application.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    zr60b::Application application;
    application.start();
    return qtApp.exec();
}
