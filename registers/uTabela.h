#pragma once
#include "platform/ui/RegisterWindow.h"

// TFrmTabela: "Cadastro de Aliquotas", the ICMS rate table.
class TFrmTabela : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TFrmTabela(QWidget *parent = nullptr);
};
