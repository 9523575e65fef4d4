#pragma once
#include <QDialog>

// "Acesso Negado": shown when a command's permission is not granted.
class TfrmAcessoNegado : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAcessoNegado(QWidget *parent = nullptr);
};
