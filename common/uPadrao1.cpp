/*
 * Gives a frameless dialog its own drawn border and a caption label that takes the place of the
 * title bar. An event filter on the caption label starts a system move on a left press.
 * changeEvent copies every title change into the label. Derived windows put their widgets into
 * m_content.
 */
#include "common/uPadrao1.h"
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

TfrmPadrao1::TfrmPadrao1(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TfrmPadrao1"));
    setStyleSheet(QStringLiteral("TfrmPadrao1 { border: 3px solid #000080; background: #f4f4f4; }"
                                 "#lblCaption { background: #1c3f94; color: white; font-weight: bold; padding: 6px; }"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    // The 3-pixel margins match the 3px border in the style sheet, so the caption sits just inside
    // it.
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(m_content, 1);
}

bool TfrmPadrao1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_caption && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // windowHandle() is null until the native window exists, and then the press is
            // swallowed without a move.
            if (QWindow *w = windowHandle())
                w->startSystemMove();
            return true;
        }
        // Every button press on the caption is consumed, left or not.
        return true; // other buttons do nothing
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPadrao1::changeEvent(QEvent *event)
{
    // The caption only follows later title changes; text set before construction ends is not
    // copied here.
    if (event->type() == QEvent::WindowTitleChange)
        m_caption->setText(windowTitle());
    QDialog::changeEvent(event);
}
