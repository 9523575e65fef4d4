#pragma once
// Precompiled Qt headers shared by every library of the hub.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <memory>
#include <optional>
#include <functional>
#include <vector>
