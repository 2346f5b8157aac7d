// The tables that the upgrade does not carry over: control tables, national
// reference lists kept beside the register, results of the consistency
// library, work tables, the mapping tables the migrations read, the history
// database's journal and the postal-code database.
#include "schema/table_defs.h"

namespace schema::defs {

namespace {
// A specialised-service row to add, as two mapping tables give it.
const std::initializer_list<Col> kServiceRowColumns = {
    "CO_UNIDADE", "TP_CARACTERISTICA", "CO_CNPJCPF", "CO_AMBULATORIAL", "CO_AMBULATORIAL_PUV", "CO_HOSPITALAR",
    "CO_HOSPITALAR_PUV", "CO_USUARIO"};
}  // namespace

std::vector<TableDef> controlTables() {
    return {
        T("CMORV000", Role::Control, kMain).cols({"VERSAO", "VERSAO_ANT", "DT_VERSAO", "DT_ULTIMA_ATU_SIST"}),
        T("CMORV001", Role::Control, kMain)
            .cols({"CODIGO_ARQUIVO", "DT_ULTIMA_ATUALIZACAO", "CMPT_ULTIMA_ATUALIZACAO"}),
        T("LOGCONSIST", Role::Control, kMain).cols({"VERSAO", text("DATA", 10)}),
        T("SEMAFOROFUNCOES", Role::Control, kMain).cols({"CDFUNCAO", "USUARIO", "DTBLOQUEIO"}),
        T("BLOQUEIOFUNCOES", Role::Control, kMain).cols({"CDFUNCAO", "CDFUNCAOBLOQUEADA"}),
        T("KUVEDESABILITADO", Role::Control, kMain).cols({"KUVE", "DT_DESABILITACAO"}),
        T("GMORV003", Role::Control, kMain).cols({"UNIDADE_ID"}),
        // Findings and warnings of the consistency library; for a team
        // finding STATUS holds the team key.
        T("TRMORV02", Role::Result, kMain)
            .cols({"UNIDADE_ID", "NOME_MOD", "CAMPO", text("STATUS", 18), "OCORRENCIA", "IDENTIFICA", "UNIDADE_NO"}),
        T("TRMORV05", Role::Result, kMain)
            .cols({"UNIDADE_ID", "NOME_MOD", "CAMPO", "STATUS", "OCORRENCIA", "IDENTIFICA", "UNIDADE_NO"}),
        // National reference lists about establishments, teams and
        // providers, kept in the main database only.
        T("LMORV048", Role::National, kMain)
            .cols({"COD_MUN", "KUVE", "NOME_FANTA", "COD_CBO", "DT_DESLIGAMENTO", "COD_AREA", "SEQ_EQUIPE",
                   "CPF_PROF"}),
        T("LMORV049", Role::National, kMain)
            .cols({"KUVE", "PORTARIA", "CMPT_INICIAL", "CMPT_FINAL", "DT_LANCAMENTO", "DATA_ATU", "USUARIO"}),
        T("LMORV050", Role::National, kMain)
            .cols({"KUVE", "PORTARIA", "CMPT_INICIAL", "CMPT_FINAL", "DT_LANCAMENTO", "DATA_ATU", "USUARIO"}),
        T("LMORV057", Role::National, kMain)
            .cols({"KUVE", "COD_MUN", "COMPETENCIA", "CD_MOTIVO_DESAB", "TP_GESTAO", "STATUS_ESTAB"}),
        T("LMORV060", Role::National, kMain)
            .cols({"COD_MUN", "KUVE", "TP_EQUIPE", "CD_SEGMENTO", "DS_SEGMENTO", "COD_AREA", "DS_AREA", "SEQ_EQUIPE",
                   "NOME_FANTA"}),
        T("LMORV061", Role::National, kMain)
            .cols({"COD_MUN", "KUVE", "CODSERVICO", "COD_CLASS", "CNPJ_CPF", "RAZAO_SOCIAL", "COD_BANCO",
                   "NUM_AGENCIA", "CONTA_CORRENTE", "NOME_FANTA", "D_AMBPUV", "D_HOSPPUV"}),
        T("LMORV063", Role::National, kMain).cols({"COD_MUN_SEDE", "COD_MUN_CONSORCIO", "NU_PORTARIA", "CMPT_INICIAL"}),
        // Indigenous health mapping: districts, base poles and villages.
        T("LMORV064", Role::National, kMain)
            .cols({"IBGE_MUNICIPIO_DSEI", "CODIGO_DSEI", "DSEI", "IBGE_MUNICIPIO_POLO", "CODIGO_POLO", "POLO_BASE",
                   "IBGE_MUNICIPIO_ALDEIA", "CD_ALDEIA", "ALDEIA"}),
        T("LMORV070", Role::National, kMain)
            .cols({"UNIDADE_ID", "CO_HABILITACAO", "CMPT_INICIAL", "CMPT_FINAL", "QT_LEITOS", "NU_PORTARIA",
                   "DT_LANCAMENTO", "DATA_ATU", "USUARIO"}),
        // The outpatient sibling system's provider list.
        T("LMORVQOR1", Role::National, kMain).cols({"CNPJ_PREST", "NOME_PREST", "COD_CBO"}),
    };
}

std::vector<TableDef> workTables() {
    return {
        T("TRMORV07", Role::Work, kMain)
            .cols({"KUVE", "CO_HABILITACAO", "CMPT_INICIAL", "CMPT_FINAL", "NU_PORTARIA", "QT_LEITOS"}),
        T("TRMORV08", Role::Work, kMain).cols({"KUVE", "CO_REGRA", "CMPT_INICIAL", "CMPT_FINAL", "NU_PORTARIA"}),
        T("TRMORV09", Role::Work, kMain).cols({"TIPODETALHE", "DETALHE1", "DETALHE2"}),
        // Rebuilt by every run of the outpatient sibling-system export.
        T("LMORV045_TMP", Role::Work, kMain)
            .cols({"UNIDADE_ID", "CO_HABILITACAO", "CMPT_INICIAL", "CMPT_FINAL", "QT_LEITOS"}),
        T("LMORV021_TMP", Role::Work, kMain)
            .cols({"UNIDADE_ID", "PROF_ID", "COD_CBO", "D_TERCVUR", "IND_VINC", "TP_PUV_NAO_PUV", "CGHORAOUTR",
                   "CG_HORAAMB", "CGHORAHOSP", "DT_INIATIV", "CONSELHOID", "N_REGISTRO", "TP_PRECEPTOR",
                   "TP_RESIDENTE", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"}),
        T("NMORV071_TEMP", Role::Work, kMain).cols({"KUVE", "CPF_PROF", "COD_JUX", "FL_ART_PORTARIA"}),
        T("NMORV073_TEMP", Role::Work, kMain).cols({"UNIDADE_ID", "INTERNACAO", "AMBULATORIAL"}),
        // Occupations by service and classification that are not yet in
        // the national lists, read beside NMORV041 and NMORV093.
        T("NMORV041_TEMP", Role::Work, kMain).cols({"CD_SERV", "CD_CLASS", "SEQUENCIAL", "CD_ATIV", "DESCRICAO"}),
        T("NMORV093_TEMP", Role::Work, kMain).cols({"CD_SERV", "CD_CLASS", "SEQUENCIAL", "CD_ATIV", "DESCRICAO"}),
    };
}

std::vector<TableDef> mappingTables() {
    return {
        // Old bank accounts, moved by a migration into LMORV058.
        T("LMORV011", Role::Mapping, kMain)
            .cols({"UNIDADE_ID", "COD_BANCO", "NUM_AGENC", "CONTA_CC", "DATA_ATU", "USUARIO"}),
        T("DEPARA_2200", Role::Mapping, kMain).cols({"DEPARA", "COD_SERV", "COD_CLASS"}),
        T("DEPARA_2220", Role::Mapping, kMain).cols(kServiceRowColumns),
        T("DEPARA_2202A", Role::Mapping, kMain).cols({"CO_UNIDADE", "CO_SERVICO", "SERVICONOVO"}),
        T("DEPARA_2202B", Role::Mapping, kMain).cols(kServiceRowColumns),
        T("DEPARA_2300", Role::Mapping, kMain).cols({"UNIDADE_ID", "CODSERVICO", "COD_CLASS"}),
        T("DEPARA_DIF_CBO_2530", Role::Mapping, kMain).cols({"DE1", "DE2"}),
        T("DEPARA_CBO_2530", Role::Mapping, kMain).cols({"DE", "PARA"}),
        T("DEPARA_CBO_2900", Role::Mapping, kMain).cols({"DE", "PARA"}),
        T("ACERTO_LEITO65", Role::Mapping, kMain).cols({"UNIDADE_ID", "QTDE_PUV"}),
        T("CO_EQUIPE_2870", Role::Mapping, kMain).cols({"COD_MUN", "COD_AREA", "SEQ_EQUIPE", "CO_EQUIPE"}),
    };
}

std::vector<TableDef> historyTables() {
    return {
        // Deleted-key journal: the keys of register rows deleted since the
        // last competence close.
        T("LMORV042", Role::Journal, kHistoryOnly)
            .cols({"NO_TABELA", "COMP_CHV1", "COMP_CHV2", "COMP_CHV3", "COMP_CHV4", "COMP_CHV5", "COMP_CHV6",
                   "COMP_CHV7"}),
    };
}

std::vector<TableDef> postalCodeTables() {
    return {
        T("LMORV001", Role::PostalCode, kCep).cols({"COD_CEP", "UF", "COD_MUN"}),
    };
}

}  // namespace schema::defs
