#pragma once
#include "platform/data/Dataset.h"
#include <QDate>
#include <memory>

// The prescriptions entered in a period (:DataI to :DataF), by entry date
// and, within a date, by client name.
QString SqlDasReceitasDoPeriodo();
// The same, opened.
std::unique_ptr<data::Dataset> ReceitasDoPeriodo(data::Connection &connection, const QDate &inicial, const QDate &final);
