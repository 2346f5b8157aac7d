#pragma once
// The 7-digit function codes that name the program's commands, and the two
// families the dispatcher treats apart: report codes (no rights check) and
// exclusive codes (the command needs the database for itself alone).

#include <array>

namespace codigos {

inline constexpr int kEstabelecimentos = 1001000;
inline constexpr int kProfissionais = 1002000;

inline constexpr int kRlModuloBasico = 2011010;
inline constexpr int kRlModuloConjunto = 2011020;
inline constexpr int kRlEquipamentos = 2011040;
inline constexpr int kRlTodasFichas = 2011080;
inline constexpr int kRlEnderecoEstab = 2011090;
inline constexpr int kRlFichaProfissional = 2012000;
inline constexpr int kRlEquipesSrvClas = 2013000;

inline constexpr int kExportacao = 3001000;
inline constexpr int kConsistencia = 3003000;
inline constexpr int kGlossarioMensagens = 3005000;
inline constexpr int kGestor = 4001000;
inline constexpr int kAcessoWeb = 4004000;
inline constexpr int kVisualizaRelatorio = 5000100;
inline constexpr int kAtualizacaoVersao = 5000800;
inline constexpr int kLeituraArquivoExportacao = 5001500;
inline constexpr int kBackup = 6000200;
inline constexpr int kRestauracao = 6000300;

inline constexpr std::array<int, 11> kRelatorios = {
    2011010, 2011020, 2011040, 2011080, 2011090, 2011110,
    2011120, 2011180, 2012000, 2012030, 2012040,
};

inline constexpr std::array<int, 12> kExclusivos = {
    3001000, 3002000, 3003000, 3004000, 4003000, 5000300,
    5001000, 5001100, 6000200, 6000300, 7000100, 7000200,
};

constexpr bool EhRelatorio(int codigo)
{
    for (int c : kRelatorios)
        if (c == codigo)
            return true;
    return false;
}

constexpr bool EhExclusivo(int codigo)
{
    for (int c : kExclusivos)
        if (c == codigo)
            return true;
    return false;
}

}  // namespace codigos
