#pragma once
#include <QList>
#include <QString>

// The postal-code search (ViaCEP's JSON interface: <base>/ws/<8 digits>/json/).
struct EnderecoCep
{
    QString tipoLogradouro; // the first word of the street ("RUA", "AVENIDA")
    QString logradouro;     // the rest of it
    QString complemento;
    QString bairro;
    QString cidade;
    QString codigoCidade;   // IBGE
    QString uf;
    QString logradouroCompleto() const; // tipo + " " + logradouro
};

struct ResultadoCep
{
    QList<EnderecoCep> enderecos; // none: "not found"
    QString falha;                // the service could not be asked or did not answer sensibly
};

// The digits of a typed CEP (every other character dropped).
QString DigitosCep(const QString &digitado);

// Asks the service at base ("https://viacep.com.br") for the 8 digits.
ResultadoCep BuscaCep(const QString &base, const QString &digitos, int timeoutSeconds = 20);

// The question shown for a single address found.
QString PerguntaCep(const QString &cepDigitado, const EnderecoCep &endereco);
