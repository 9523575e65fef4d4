#pragma once
#include "platform/data/Connection.h"

// Copies a payment condition under a new code (the description, entry, species,
// interest and the other terms; the code is the table's next). Returns the new code.
QVariant DuplicaCondicaoPagamento(data::Connection &connection, const QVariant &codigoParcela);
