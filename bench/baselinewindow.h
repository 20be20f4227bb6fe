// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef BASELINEWINDOW_H
#define BASELINEWINDOW_H

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

// The start-up baselines' window: a few labels and a button, the least a
// first page could be, at the handset's size.
inline void showBaselineWindow(QWidget &window)
{
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Mail for Exchange")));
    layout->addWidget(new QLabel(QStringLiteral("E-mail address")));
    layout->addWidget(new QPushButton(QStringLiteral("Continue")));
    window.resize(480, 854);
    window.show();
}

#endif
