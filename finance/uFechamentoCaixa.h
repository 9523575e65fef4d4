#pragma once
#include "finance/FechamentoCaixa.h"
#include <QDialog>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

// "FECHAMENTO DO CAIXA": closes the still-open opening of the current shift,
// printing the day's cash report first.
class TFechamentoCaixa : public QDialog
{
    Q_OBJECT
public:
    explicit TFechamentoCaixa(QWidget *parent = nullptr);

    // Builds the report of the opening shown and stores the closing in it.
    void fechamento();
    const std::optional<AberturaCaixa> &abertura() const { return m_abertura; }

private:
    QPushButton *btnFechamento;
    QProgressBar *progresso;
    std::optional<AberturaCaixa> m_abertura;
    QVariant m_turno;
};
