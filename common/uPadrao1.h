#pragma once
#include <QDialog>

class QLabel;
class QVBoxLayout;

// Borderless base window: a navy frame with a coloured caption bar that repeats
// the title and drags the window like a normal title bar.
class TfrmPadrao1 : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPadrao1(QWidget *parent = nullptr);

    QLabel *lblCaption() const { return m_caption; }
    // Where derived windows put their content.
    QVBoxLayout *contentLayout() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_caption;
    QVBoxLayout *m_content;
};
