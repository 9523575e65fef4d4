#pragma once
#include "platform/data/Connection.h"

// The store's branch as the documents carry it: the first branch by code
// (none registered: a null code and an empty name).
struct Filial
{
    QVariant codigo;
    QString nome;
};
Filial PrimeiraFilial(data::Connection &connection);
