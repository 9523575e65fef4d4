#pragma once
#include "platform/ui/LookupWindow.h"

// The ten look-ups of the fiscal code tables (TFrmL_Tabela02, TfrmL_TabelaNcm01,
// TfrmL_TabelaCest01, TfrmL_TabelaCfop01, TfrmL_TabelaCst01, TfrmL_TabelaCson01,
// TfrmL_TabelaPis01, TfrmL_TabelaCofins01, TfrmL_TabelaIpi,
// TfrmL_TabelaOrigemMercadoria), one row each of a table. Each shows one table
// of the fiscal window (tabela) and writes the chosen code into that window's
// current product (produto), which it puts into editing; saving is the fiscal
// window's.
class LookupFiscal : public ui::LookupWindow
{
public:
    LookupFiscal(const QString &className, data::Dataset *tabela, data::Dataset *produto, QWidget *parent = nullptr);
};
