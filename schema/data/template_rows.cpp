// The rows every new database starts with (template_bd.zip and CEP.GDB).
#include "schema/data/row_set.h"

namespace schema {

namespace {

RowSet main(const char* table, QStringList columns, QList<QStringList> rows) {
    return {DatabaseId::Main, table, std::move(columns), std::move(rows)};
}

}  // namespace

QList<RowSet> templateRows() {
    return {
        // The version row. Its two dates are stored enciphered; the build
        // writes them when it is given the cipher (BuildOptions::encipher),
        // otherwise they stay empty until the first upgrade or restore
        // writes them.
        main("CMORV000", {"VERSAO", "VERSAO_ANT"}, {{"3.0.40", "3.0.30"}}),
        // One control row per national reference package; the imports only
        // update existing rows.
        main("CMORV001", {"CODIGO_ARQUIVO"}, {{"01"}, {"02"}, {"03"}, {"04"}, {"05"}, {"06"}, {"07"}}),
        // The simplified edition's manager row.
        main("MORVGEST", {"COD_MUN", "NOMEGESTOR", "INDGESTOR"}, {{"999999", "SIMPLIFICADO", "2"}}),
        // The fixed codes of a private practice in the simplified edition.
        main("NMORV004", {"CODATPREST", "DESCRICAO"}, {{"02", "AMBULATORIAL"}}),
        main("NMORV006", {"COD_ESFADM", "DESCRICAO"}, {{"04", "PRIVADA"}}),
        main("NMORV007", {"COD_ATIVID", "DESCRICAO"}, {{"04", "UNIDADE SEM ATIVIDADE DE ENSINO"}}),
        main("NMORV008", {"COD_NATORG", "DESCRICAO"}, {{"07", "EMPRESA PRIVADA"}}),
        main("NMORV010", {"TP_UNID_ID", "DESCRICAO"}, {{"22", "CONSULTÓRIO ISOLADO"}}),
        // The states (IBGE code, abbreviation, name) and their capitals.
        main("NMORV013", {"UF", "SIGLA", "DESCRICAO"},
             {{"11", "RO", "RONDÔNIA"}, {"12", "AC", "ACRE"}, {"13", "AM", "AMAZONAS"}, {"14", "RR", "RORAIMA"},
              {"15", "PA", "PARÁ"}, {"16", "AP", "AMAPÁ"}, {"17", "TO", "TOCANTINS"}, {"21", "MA", "MARANHÃO"},
              {"22", "PI", "PIAUÍ"}, {"23", "CE", "CEARÁ"}, {"24", "RN", "RIO GRANDE DO NORTE"},
              {"25", "PB", "PARAÍBA"}, {"26", "PE", "PERNAMBUCO"}, {"27", "AL", "ALAGOAS"}, {"28", "SE", "SERGIPE"},
              {"29", "BA", "BAHIA"}, {"31", "MG", "MINAS GERAIS"}, {"32", "ES", "ESPÍRITO SANTO"},
              {"33", "RJ", "RIO DE JANEIRO"}, {"35", "SP", "SÃO PAULO"}, {"41", "PR", "PARANÁ"},
              {"42", "SC", "SANTA CATARINA"}, {"43", "RS", "RIO GRANDE DO SUL"}, {"50", "MS", "MATO GROSSO DO SUL"},
              {"51", "MT", "MATO GROSSO"}, {"52", "GO", "GOIÁS"}, {"53", "DF", "DISTRITO FEDERAL"}}),
        main("NMORV005", {"COD_MUN", "NOME_MUN", "UF"},
             {{"110020", "PORTO VELHO", "RO"}, {"120040", "RIO BRANCO", "AC"}, {"130260", "MANAUS", "AM"},
              {"140010", "BOA VISTA", "RR"}, {"150140", "BELÉM", "PA"}, {"160030", "MACAPÁ", "AP"},
              {"172100", "PALMAS", "TO"}, {"211130", "SÃO LUÍS", "MA"}, {"221100", "TERESINA", "PI"},
              {"230440", "FORTALEZA", "CE"}, {"240810", "NATAL", "RN"}, {"250750", "JOÃO PESSOA", "PB"},
              {"261160", "RECIFE", "PE"}, {"270430", "MACEIÓ", "AL"}, {"280030", "ARACAJU", "SE"},
              {"292740", "SALVADOR", "BA"}, {"310620", "BELO HORIZONTE", "MG"}, {"320530", "VITÓRIA", "ES"},
              {"330455", "RIO DE JANEIRO", "RJ"}, {"355030", "SÃO PAULO", "SP"}, {"410690", "CURITIBA", "PR"},
              {"420540", "FLORIANÓPOLIS", "SC"}, {"431490", "PORTO ALEGRE", "RS"}, {"500270", "CAMPO GRANDE", "MS"},
              {"510340", "CUIABÁ", "MT"}, {"520870", "GOIÂNIA", "GO"}, {"530010", "BRASÍLIA", "DF"}}),
        // The banks whose accounts the register checks.
        main("LMORV023", {"COD_BANCO", "DESCRICAO", "DATA_ATU"},
             {{"001", "BANCO DO BRASIL", "22/08/2014"}, {"104", "CAIXA ECONOMICA FEDERAL", "22/08/2014"}}),
    };
}

}  // namespace schema
