#pragma once
#include <QDate>
#include <QString>
#include <optional>

// The first document check a client fails before saving: the message and
// the column whose box takes the cursor.
struct FalhaDocumento
{
    QString mensagem;
    QString campo;
};

// CPF and CNPJ never both; each valid when typed; a company (CNPJ without CPF)
// with a state registration valid for its state ("ISENTO" passes). Neither
// document: nothing to check.
std::optional<FalhaDocumento> VerificaDocumentosCliente(const QString &cpf, const QString &cnpj, const QString &ie,
                                                        const QString &uf);

// A supplier's "Cnpj / Cpf": required; a CPF up to 11 characters once ".",
// "/" and "-" are removed, a CNPJ beyond; a single character passes unchecked.
std::optional<FalhaDocumento> VerificaDocumentoFornecedor(const QString &cgcCpf);

// The birthday parts written beside the birth date: plain numbers without
// leading zeros ("5", "3", "1980"); empty parts for no date.
struct PartesDaData
{
    QString dia;
    QString mes;
    QString ano;
};
PartesDaData PartesDe(const QDate &data);
