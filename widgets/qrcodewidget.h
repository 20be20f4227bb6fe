// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef QRCODEWIDGET_H
#define QRCODEWIDGET_H

#include <QVector>
#include <QWidget>

// A QR code of a text (an address to open on another device), drawn dark on
// light with its quiet zone, whatever the theme: a phone's camera reads it
// from the screen.
class QrCodeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QrCodeWidget(QWidget *parent = nullptr);

    // Encodes `text` (empty: nothing shown); false when it cannot be encoded.
    bool setText(const QString &text);
    // The modules, row by row (true: dark); for tests.
    int modulesPerSide() const { return m_side; }
    bool isDark(int x, int y) const { return m_modules.value(y * m_side + x); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_side = 0;
    QVector<bool> m_modules;
};

#endif
