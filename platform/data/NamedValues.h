#pragma once
#include <QString>
#include <functional>

namespace data {

// A statement with each ":name" outside its quoted texts and names replaced by
// what replace returns for that name, in their order.
QString replaceNamedValues(const QString &sql, const std::function<QString(const QString &name)> &replace);

} // namespace data
