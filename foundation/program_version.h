#pragma once
// The program's version, as the databases, the error log and the exports
// carry it.
inline constexpr char kVersaoPrograma[] = "3.0.40";
// The release date and competence of this version, which the version row
// and the file-control rows keep enciphered.
inline constexpr char kDataVersaoPrograma[] = "22/08/2014";
inline constexpr char kCompetenciaVersaoPrograma[] = "201408";
