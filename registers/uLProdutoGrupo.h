#pragma once
#include "platform/ui/SearchDialog.h"

// The subgroup and group pickers of the product register: they search the
// register's own dataset, which keeps the narrowed list afterwards.
class TFrmL_ProdutoSubGrupo : public ui::SearchDialog
{
    Q_OBJECT
public:
    TFrmL_ProdutoSubGrupo(data::Dataset &subGrupo, QWidget *parent = nullptr);
};

class TFrmL_ProdutoGrupo : public ui::SearchDialog
{
    Q_OBJECT
public:
    TFrmL_ProdutoGrupo(data::Dataset &grupo, QWidget *parent = nullptr);
};
