/*
 * Registers, under each window's class name, a function that opens that window modally over the
 * application's active window. Some functions take a QVariantMap and pass its values to the
 * window's constructor.
 */
#include "registers/RegistraJanelas.h"
#include "common/Janelas.h"
#include "registers/uCliente.h"
#include "registers/uConsultaCPF.h"
#include "registers/uControle.h"
#include "registers/uDependente.h"
#include "registers/uFiscalErrado.h"
#include "registers/uFornecedor.h"
#include "registers/uFuncionario.h"
#include "registers/uProdutoFornecedor.h"
#include "registers/uLClienteOrcamento.h"
#include "registers/uLProdutoP.h"
#include "registers/uProduto.h"
#include "registers/uTabela.h"
#include <QApplication>

void RegistraJanelasCadastros()
{
    janelas::registerWindow(QStringLiteral("TfrmCliente"), [] { AbreModal<TfrmCliente>(QApplication::activeWindow()); });
    // TfrmConsultaCPF takes a null first argument before its parent.
    janelas::registerWindow(QStringLiteral("TfrmConsultaCPF"),
                            [] { AbreModal<TfrmConsultaCPF>(nullptr, QApplication::activeWindow()); });
    // The quote's picker: its header dataset comes as "cabecalho" (a data::Dataset *).
    janelas::registerWindow(QStringLiteral("TfrmL_ClienteOrcamento"), [](const QVariantMap &args) {
        // qvariant_cast yields nullptr when "cabecalho" is missing or holds another type, so the
        // window then receives a null dataset.
        AbreModal<TfrmL_ClienteOrcamento>(qvariant_cast<data::Dataset *>(args.value(QStringLiteral("cabecalho"))),
                                          QApplication::activeWindow());
    });
    janelas::registerWindow(QStringLiteral("TfrmFornecedor"), [] { AbreModal<TfrmFornecedor>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TfrmFuncionario"), [] { AbreModal<TfrmFuncionario>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmFilial"), [] { AbreModal<TFrmFilial>(QApplication::activeWindow()); });
    // Opened with or without the product to start on ("CodigoProduto").
    janelas::registerWindow(QStringLiteral("TFrmProdutoFornecedor"), [](const QVariantMap &args) {
        // A missing "CodigoProduto" passes an invalid QVariant.
        AbreModal<TFrmProdutoFornecedor>(args.value(QStringLiteral("CodigoProduto")), QApplication::activeWindow());
    });
    // The client's dependants: "Codigocliente" and "NomeCliente" of the titular.
    janelas::registerWindow(QStringLiteral("TfrmDependente"), [](const QVariantMap &args) {
        // QVariantMap keys are case-sensitive, so callers must spell "Codigocliente" exactly so. A
        // missing "NomeCliente" gives an empty name.
        AbreModal<TfrmDependente>(args.value(QStringLiteral("Codigocliente")), args.value(QStringLiteral("NomeCliente")).toString(),
                                  QApplication::activeWindow());
    });
    janelas::registerWindow(QStringLiteral("TfrmControle"), [] { AbreModal<TfrmControle>(QApplication::activeWindow()); });
    // The product window gets the process's own arguments (QCoreApplication::arguments()), as the
    // program entries pass theirs.
    janelas::registerWindow(QStringLiteral("TfrmProduto"),
                            [] { AbreModal<TfrmProduto>(QApplication::activeWindow(), QCoreApplication::arguments()); });
    janelas::registerWindow(QStringLiteral("TFrmL_ProdutoP"), [] { AbreModal<TFrmL_ProdutoP>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmFiscalErrado"), [] { AbreModal<TFrmFiscalErrado>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmTabela"), [] { AbreModal<TFrmTabela>(QApplication::activeWindow()); });
}
