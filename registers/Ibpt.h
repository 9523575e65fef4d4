#pragma once
#include "platform/data/Connection.h"
#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

// The IBPT table of approximate taxes: the semicolon-separated file IBPT
// publishes per state (Latin-1, a header line, then
// codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;
// vigenciainicio;vigenciafim;chave;versao;fonte), imported whole into `ibpt`
// when its version is newer than the state's stored one, and the rates of a
// product's NCM.

struct ArquivoIbpt
{
    QString caminho;
    QString uf;
    QString versao;
    QDate vigenciaInicio, vigenciaFim;
    int linhas = 0;
};

// Compares versions as IBPT writes them ("24.2.A" < "24.2.B" < "25.1.A"):
// the dot-separated parts in turn, numbers as numbers. <0, 0, >0.
int ComparaVersoesIbpt(const QString &a, const QString &b);

// The state's file in the folder: the CSV files whose name holds "IBPTax"
// followed by the state's letters (any case), the newest version first.
std::optional<ArquivoIbpt> ArquivoIbptDoEstado(const QString &pasta, const QString &uf);

struct ResultadoIbpt
{
    enum class Situacao { Importada, JaAtualizada, SemArquivo };
    Situacao situacao = Situacao::SemArquivo;
    ArquivoIbpt arquivo;
    QString versaoAnterior;
    bool vencida = false; // today is past the stored table's validity
    QDate vigenciaFim;
};

// The stored version of a state, and its validity.
struct VersaoIbpt
{
    QString versao;
    QDate vigenciaFim;
};
std::optional<VersaoIbpt> VersaoIbptGravada(data::Connection &connection, const QString &uf);

// Reads the state's file and, when newer than what is stored, replaces the
// state's rows in one transaction. Every line is checked first: bad lines are
// refused with their line numbers and nothing is written. progresso gets
// (lines done, lines) as the rows are written.
ResultadoIbpt ImportaIbpt(data::Connection &connection, const QString &pasta, const QString &uf, const QDate &hoje,
                          const std::function<void(int, int)> &progresso = {});

// The approximate rates of an NCM in a state: the federal one by the
// product's origin (the first digit of its CST: 1, 2, 6 and 7 are imported
// goods, the others national, as IBPT's note says), from the row of the
// product's "ex" or, without one, the row without "ex".
struct AliquotasIbpt
{
    double federal = 0;
    double estadual = 0;
    double municipal = 0;
    QString versao;
    QDate vigenciaFim;
};
std::optional<AliquotasIbpt> AliquotasDoNcm(data::Connection &connection, const QString &uf, const QString &ncm, const QString &ex,
                                            const QString &cst);
