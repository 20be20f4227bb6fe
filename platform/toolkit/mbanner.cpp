// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mbanner.h"

#include <QHBoxLayout>
#include <QLabel>

// Lays out a notice as an icon label followed by a title that wraps and takes the spare width, and
// turns a mouse release into clicked(). The icon label is shown only while it has a glyph, so with
// other icon ids the title gets the whole row.
MBanner::MBanner(QWidget *parent)
    : MSceneWindow(parent)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    m_icon->setObjectName(QStringLiteral("mBannerIcon"));
    m_icon->hide();
    m_title->setObjectName(QStringLiteral("mBannerTitle"));
    m_title->setWordWrap(true);
    layout->addWidget(m_icon);
    layout->addWidget(m_title, 1);
}

QString MBanner::title() const
{
    return m_title->text();
}

void MBanner::setTitle(const QString &title)
{
    m_title->setText(title);
}

void MBanner::setIconID(const QString &iconId)
{
    // Kept even when no glyph exists for it, so iconId() returns the id that was set.
    m_iconId = iconId;
    // Our icon set has no pictures yet: the error icon is drawn as a glyph.
    m_icon->setText(iconId == QLatin1String("icon-error") ? QStringLiteral("\u26a0") : QString());
    m_icon->setVisible(!m_icon->text().isEmpty());
}

void MBanner::mouseReleaseEvent(QMouseEvent *event)
{
    MSceneWindow::mouseReleaseEvent(event);
    Q_EMIT clicked();
}
