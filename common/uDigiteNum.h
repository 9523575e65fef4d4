#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// Number-entry dialog: a whole number, "&Ok" or "&Voltar".
class TfrmDigiteNum : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome { Ok, Voltar };

    explicit TfrmDigiteNum(QWidget *parent = nullptr);

    void setLabelText(const QString &text);
    void setMaxDigits(int digits);
    QLineEdit *edit() const { return m_edit; }

    // Program-wide outcome and number, written when the dialog closes.
    static Outcome outcome;
    static int number;

    // Asks for a number; 0 when left with "&Voltar" or the close box. With
    // abortIfZero a 0 abandons the calling command silently.
    static int ask(const QString &title, const QString &label = QStringLiteral("Código:"), int maxDigits = 6,
                   bool abortIfZero = false);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    QLabel *m_label;
    QLineEdit *m_edit;
    bool m_okPressed = false;
};
