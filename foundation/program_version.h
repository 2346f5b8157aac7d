#pragma once
// The program's version, as the databases, the error log and the exports
// carry it.
inline constexpr char kVersaoPrograma[] = "3.0.40";
