#pragma once
#include "platform/data/Dataset.h"
#include <QDate>
#include <memory>

// The cash-book rows of a day, by type; opened.
std::unique_ptr<data::Dataset> MovimentosDoCaixa(data::Connection &connection, const QDate &dia);
