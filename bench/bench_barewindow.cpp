// SPDX-License-Identifier: LGPL-2.1-or-later
// The start-up baseline: a bare Qt Widgets window with a few labels and a
// button, the least a first page could be.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Mail for Exchange")));
    layout->addWidget(new QLabel(QStringLiteral("E-mail address")));
    layout->addWidget(new QPushButton(QStringLiteral("Continue")));
    window.resize(480, 854);
    window.show();
    return app.exec();
}
