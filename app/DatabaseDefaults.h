#pragma once

// Fixed credentials of both connections: user root with the program's password.
inline constexpr char kDatabaseUser[] = "root";
inline constexpr char kDatabasePassword[] = "lqx7315";
