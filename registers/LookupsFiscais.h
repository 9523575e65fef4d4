#pragma once
#include "platform/ui/LookupWindow.h"

// The ten look-ups of the fiscal code tables. Each shows one table of the
// fiscal window (tabela) and writes the chosen code into that window's
// current product (produto), which it puts into editing; saving is the
// fiscal window's.

class TFrmL_Tabela02 : public ui::LookupWindow
{
public:
    TFrmL_Tabela02(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaNcm01 : public ui::LookupWindow
{
public:
    TfrmL_TabelaNcm01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaCest01 : public ui::LookupWindow
{
public:
    TfrmL_TabelaCest01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaCfop01 : public ui::LookupWindow
{
public:
    TfrmL_TabelaCfop01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaCst01 : public ui::LookupWindow
{
public:
    TfrmL_TabelaCst01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaCson01 : public ui::LookupWindow
{
public:
    TfrmL_TabelaCson01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaPis01 : public ui::LookupWindow
{
public:
    TfrmL_TabelaPis01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaCofins01 : public ui::LookupWindow
{
public:
    TfrmL_TabelaCofins01(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaIpi : public ui::LookupWindow
{
public:
    TfrmL_TabelaIpi(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};

class TfrmL_TabelaOrigemMercadoria : public ui::LookupWindow
{
public:
    TfrmL_TabelaOrigemMercadoria(data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};
