#pragma once
#include "platform/ui/LookupWindow.h"

// "Localizar Grupo": the group register's search, moving the register's own list.
class TfrmL_Grupo1 : public ui::LookupWindow
{
    Q_OBJECT
public:
    TfrmL_Grupo1(data::Dataset *grupo, QWidget *parent = nullptr);
};
