#pragma once
#include "platform/ui/RegisterWindow.h"

// TfrmDependente: "Dependentes do Cliente", the family members of one client
// (opened from the prescription window with its titular client). Without a
// client the list is empty and nothing can be added.
class TfrmDependente : public ui::RegisterWindow
{
    Q_OBJECT
public:
    TfrmDependente(const QVariant &codigoCliente, const QString &nomeCliente, QWidget *parent = nullptr);
};
