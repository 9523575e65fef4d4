#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;

// The amount per unit of each tax and cost that a product's purchase
// percentages imply. It only shows.
class TfrmImpostosProduto : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmImpostosProduto(const QVariant &codigoProduto, QWidget *parent = nullptr);


    // Reads the product again (each time the window becomes active).
    void atualiza();

protected:
    bool event(QEvent *event) override;

private:
    data::Dataset qryImpostos;
    QLabel *lblProduto;
    QVariant m_codigoProduto;
    QHash<QString, QLineEdit *> valores; // by column of the statement
};
