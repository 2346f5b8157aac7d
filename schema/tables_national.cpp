// National domain tables and lists (NMORV..., and the cooperative list
// LMORV062): filled from the national reference files, read by lookups and
// rules, copied as they are into the history database when they are listed
// for it.
#include "schema/table_defs.h"

namespace schema::defs {

namespace {
// The national lists of professionals by bond count share one layout.
const std::initializer_list<Col> kBondListColumns = {
    "CPF_PROF", "CO_KUVE", "NO_FANTASIA", "IND_VINCULACAO", "CO_CBO", "CO_ESFERA_ADMINISTRATIVA",
    "CO_MUNICIPIO_GESTOR", "DT_ENTRADA"};

// The competence range ("YYYYMM") in which a qualification, rule, management
// or integration code holds. The readers and the rules read them from the
// main database; the history copies keep the columns they list.
const Col kVigenciaIni = mainOnly(text("VIGENCIA_INI", 6));
const Col kVigenciaFim = mainOnly(text("VIGENCIA_FIM", 6));
}  // namespace

std::vector<TableDef> nationalTables() {
    return {
        // Domain tables copied into the history database, with their
        // columns as the history copy lists them.
        T("LMORV062", Role::National, kMain | kHistoryCopy).cols({"COD_MUN", "KUVE", "COD_CBO", "NOME_FANTA"}),
        T("NMORV001", Role::National, kMain | kHistoryCopy).cols({"COD_LEITO", "DESC_LEITO", "IND_LEITO"}),
        T("NMORV002", Role::National, kMain | kHistoryCopy).cols({"COD_CLIENT", "DESCRICAO"}),
        T("NMORV003", Role::National, kMain | kHistoryCopy).cols({"COD_CONVEN", "DESCRICAO"}),
        T("NMORV004", Role::National, kMain | kHistoryCopy).cols({"CODATPREST", "DESCRICAO"}),
        T("NMORV005", Role::National, kMain | kHistoryCopy).cols({"COD_MUN", "NOME_MUN", "UF", "TP_CADASTRO", "TP_PLENO_ORIGEM", "TP_PACTO", "TP_ENVIA", "TP_CIB_ZOG", "TP_ENVIA_KUVE", "TP_MAC", "POPULACAO", "DENSIDADE_DEMOG", "CMPT_INI_PACTO", "CMPT_FIM_PACTO", "CMPT_INI_CIB_ZOG", "CMPT_FIM_CIB_ZOG", "CMPT_INI_MAC", "CMPT_ULT_BASE_ENV"}),
        T("NMORV006", Role::National, kMain | kHistoryCopy).cols({"COD_ESFADM", "DESCRICAO"}),
        T("NMORV007", Role::National, kMain | kHistoryCopy).cols({"COD_ATIVID", "DESCRICAO"}),
        T("NMORV008", Role::National, kMain | kHistoryCopy).cols({"COD_NATORG", "DESCRICAO"}),
        T("NMORV009", Role::National, kMain | kHistoryCopy).cols({"CODNIVHIER", "DESCRICAO"}),
        T("NMORV010", Role::National, kMain | kHistoryCopy).cols({"TP_UNID_ID", "DESCRICAO"}),
        T("NMORV011", Role::National, kMain | kHistoryCopy).cols({"COD_TURNAT", "DESCRICAO"}),
        T("NMORV012", Role::National, kMain | kHistoryCopy).cols({"COD_PROG", "DESCRICAO", "TP_PROG"}),
        T("NMORV013", Role::National, kMain | kHistoryCopy).cols({"UF", "SIGLA", "DESCRICAO"}),
        T("NMORV014", Role::National, kMain | kHistoryCopy).cols({"CODREJEITO", "DESCRICAO"}),
        T("NMORV015", Role::National, kMain | kHistoryCopy).cols({"CODSERVICO", "DESCRICAO"}),
        T("NMORV016", Role::National, kMain | kHistoryCopy).cols({"COD_CARACT", "DESCRICAO"}),
        T("NMORV017", Role::National, kMain | kHistoryCopy).cols({"COD_COMIS", "DESCRICAO"}),
        T("NMORV018", Role::National, kMain | kHistoryCopy).cols({"CODCLASERV", "CODSERVICO", "DESCRICAO"}),
        T("NMORV019", Role::National, kMain | kHistoryCopy).cols({"CODSERVICO", "DESCRICAO"}),
        T("NMORV020", Role::National, kMain | kHistoryCopy).cols({"CODSUBTIPO", "DESCRICAO"}),
        T("NMORV021", Role::National, kMain | kHistoryCopy).cols({"COD_INSTAL", "CODSUBTIPO", "DESCRICAO", "IND_TPINST"}),
        T("NMORV022", Role::National, kMain | kHistoryCopy).cols({"CODSERVCOM", "INDSERVCOM", "DESCRICAO"}),
        T("NMORV023", Role::National, kMain | kHistoryCopy).cols({"COD_EQUIP", "DESCRICAO", "CODTPEQUIP"}),
        T("NMORV024", Role::National, kMain | kHistoryCopy).cols({"COD_NACIO", "DESCRICAO"}),
        T("NMORV025", Role::National, kMain | kHistoryCopy).cols({"CODTPEQUIP", "DESCRICAO"}),
        T("NMORV026", Role::National, kMain | kHistoryCopy).cols({"COD_CBO", "DESCRICAO", "INDPROFISS", "TP_CBO_SAUDE"}),
        T("NMORV027", Role::National, kMain | kHistoryCopy).cols({"CONSELHOID", "DESCRICAO"}),
        T("NMORV028", Role::National, kMain | kHistoryCopy).cols({"COD_IND", "COD_ATRIB", "DESC_ATRIB"}),
        T("NMORV029", Role::National, kMain | kHistoryCopy).cols({"COD_IND", "DESCRICAO"}),
        T("NMORV030", Role::National, kMain | kHistoryCopy).cols({"CODRET", "SITUACAO"}),
        T("NMORV031", Role::National, kMain | kHistoryCopy).cols({"CODESCOLAR", "DESCRICAO"}),
        T("NMORV032", Role::National, kMain | kHistoryCopy).cols({"COD_CERTID", "DESCRICAO"}),
        T("NMORV033", Role::National, kMain | kHistoryCopy).cols({"CODORGEMIS", "DESCRICAO"}),
        T("NMORV035", Role::National, kMain | kHistoryCopy).cols({"TP_VISAO", "DESCRICAO", "TP_PESQ"}),
        T("NMORV036", Role::National, kMain | kHistoryCopy).cols({"CD_PAIS", "DS_PAIS"}),
        T("NMORV037", Role::National, kMain | kHistoryCopy).cols({"CD_TP_LOGR", "DS_TP_LOGR"}),
        T("NMORV038", Role::National, kMain | kHistoryCopy).cols({"CD_RACA", "DS_RACA"}),
        T("NMORV039", Role::National, kMain | kHistoryCopy).cols({"CD_SIT_FAM", "DS_SIT_FAM"}),
        T("NMORV040", Role::National, kMain | kHistoryCopy).cols({"CODSERVICO", "NIV_HIER"}),
        T("NMORV041", Role::National, kMain | kHistoryCopy).cols({"CD_SERV", "CD_CLASS", "SEQUENCIAL", "CD_ATIV"}),
        T("NMORV044", Role::National, kMain | kHistoryCopy).cols({"CD_PREST", "COD_ESFADM", "RETEN_TRIB", "DS_PREST"}),
        T("NMORV046", Role::National, kMain | kHistoryCopy).cols({"TP_EQUIPE", "DS_EQUIPE", "CO_GRUPO_EQUIPE"}),
        T("NMORV047", Role::National, kMain | kHistoryCopy).cols({"TP_CHDIFER", "DS_CHDIFER"}),
        T("NMORV049", Role::National, kMain | kHistoryCopy).cols({"CD_MOTIVO_DESAB", "DS_MOTIVO_DESAB"}),
        T("NMORV050", Role::National, kMain | kHistoryCopy).cols({"CD_TP_DESATIV", "DS_TP_DESATIV"}),
        T("NMORV051", Role::National, kMain | kHistoryCopy).cols({"CD_HABILITACAO", "DS_HABILITACAO", "TP_HABILITACAO", kVigenciaIni, kVigenciaFim}),
        T("NMORV052", Role::National, kMain | kHistoryCopy).cols({"CD_REGRA", "DS_REGRA", "TP_REGRA", kVigenciaIni, kVigenciaFim}),
        T("NMORV053", Role::National, kMain | kHistoryCopy).cols({"CD_MOTIVO_DESATIV", "DS_MOTIVO_DESATIV"}),
        T("NMORV054", Role::National, kMain | kHistoryCopy).cols({"CD_GESTAO", "DS_GESTAO", "TP_GESTAO", kVigenciaIni, kVigenciaFim}),
        T("NMORV055", Role::National, kMain | kHistoryCopy).cols({"TP_UNID_ID", "CD_SUBTIPO", "DS_SUBTIPO"}),
        T("NMORV056", Role::National, kMain | kHistoryCopy).cols({"CD_VINCULACAO", "DS_VINCULACAO"}),
        T("NMORV057", Role::National, kMain | kHistoryCopy).cols({"CD_VINCULACAO", "TP_VINCULO", "DS_VINCULO", "TP_ESFADM"}),
        T("NMORV058", Role::National, kMain | kHistoryCopy).cols({"CD_VINCULACAO", "TP_VINCULO", "TP_SUBVINCULO", "DS_SUBVINCULO", "IND_VINC"}),
        T("NMORV059", Role::National, kMain | kHistoryCopy).cols({"CD_INTEGRAPUV", "DS_INTEGRAPUV", "TP_INTEGRAPUV", kVigenciaIni, kVigenciaFim}),
        T("NMORV061", Role::National, kMain | kHistoryCopy).cols({"CD_MOTIVO_DESLIG", "DS_MOTIVO_DESLIG"}),
        T("NMORV069", Role::National, kMain | kHistoryCopy).cols({"CO_ADESAO", "DS_ADESAO", "TP_ADESAO"}),
        T("NMORV070", Role::National, kMain | kHistoryCopy).cols({"CO_ETNIA", "DS_ETNIA"}),
        T("NMORV099", Role::National, kMain | kHistoryCopy).cols({"CO_AVALIACAO", "DS_AVALIACAO"}),
        T("NMORV100", Role::National, kMain | kHistoryCopy).cols({"CO_AVALIACAO", "CO_CLASSIFICACAO", "DS_CLASSIFICACAO"}),
        T("NMORV101", Role::National, kMain | kHistoryCopy).cols({"NU_CNPJ_ADM", "NO_EMPRESARIAL", "NO_LOGRADOURO", "NU_LOGRADOURO", "NO_BAIRRO", "CO_MUNICIPIO", "CO_DDD_TEL", "NU_TELEFONE", "CO_DDD_FAX", "NU_FAX", "CO_NATUREZA_JUR"}),

        // National lists that only the main database holds.
        T("NMORV045", Role::National, kMain).cols({"COD_CBO", "CODESCOLAR_MV"}),
        T("NMORV048", Role::National, kMain).cols({"COD_CRM", "CBO", "CRITICA_CB"}),
        T("NMORV063", Role::National, kMain).cols({"COD_MUN"}),
        T("NMORV064", Role::National, kMain).cols({"CPF"}),
        T("NMORV065", Role::National, kMain).cols({"COD_MUN", "TP_HAB_MUNICIPIO", "CMPT_INICIO", "CMPT_FIM"}),
        T("NMORV067", Role::National, kMain).cols({"KUVE"}),
        T("NMORV068", Role::National, kMain).cols({"CPF_PROF"}),
        T("NMORV071", Role::National, kMain).cols(kBondListColumns),
        T("NMORV072", Role::National, kMain).cols({"COD_MUN"}),
        T("NMORV073", Role::National, kMain).cols({"KUVE"}),
        T("NMORV074", Role::National, kMain).cols({"KUVE"}),
        T("NMORV075", Role::National, kMain).cols(kBondListColumns),
        T("NMORV076", Role::National, kMain).cols({"NU_CRM", "SG_UF_CRM", "DS_INSCRICAO", "NO_MEDICO", "DS_SITUACAO_ORGAO"}),
        T("NMORV077", Role::National, kMain).cols(kBondListColumns),
        T("NMORV078", Role::National, kMain).cols(kBondListColumns),
        T("NMORV079", Role::National, kMain).cols({"COD_MUN"}),
        T("NMORV080", Role::National, kMain).cols({"CPF_PROF"}),
        T("NMORV081", Role::National, kMain)
            .cols({"CO_MUNICIPIO", "DT_PORTARIA", "CMTP_INICIO", "CMTP_FIM", "CO_INCENTIVO", "TP_INCENTIVO",
                   "NU_PORTARIA"}),
        T("NMORV082", Role::National, kMain).cols({"KUVE", "NOME_FANTA", "COD_MUN", "TP_PUV_NAO_PUV", "TP_UNID_ID"}),
        T("NMORV083", Role::National, kMain)
            .cols({"UNIDADE_ID", "SEQ_BASE", "DS_BASE", "CD_SUBTIPO", "CD_TP_LOGR", "LOGRADOURO", "NUMERO",
                   "COMPLEMENTO", "BAIRRO", "COD_CEP", "COD_MUN", "DDD_TEL", "TELEFONE", "DDD_FAX", "FAX", "NO_URL",
                   "E_MAIL", "DATA_ATIV", "DATA_DESATIV"}),
        T("NMORV084", Role::National, kMain)
            .cols({"UNIDADE_ID", "UNIDADE_ID_CENTRAL", "SEQ_BASE_CENTRAL", "CO_PLACA", "NU_CHASSI", "DATA_ATIV",
                   "DATA_DESATIV", "CO_DESATIV", "CO_PREFIXO_AERONAVE", "NU_EMBARCA_MARINHA"}),
        T("NMORV085", Role::National, kMain).cols({"CO_NATUREZA_JUR", "DS_NATUREZA_JUR"}),
        T("NMORV086", Role::National, kMain).cols({"NU_CNPJ", "CO_NATUREZA_JUR", "CO_ESFERA_ADM"}),
        T("NMORV087", Role::National, kMain).cols({"NU_CNPJ_ONG", "NO_FANTASIA_ONG", "NO_RAZAO_SOCIAL_ONG"}),
        T("NMORV088", Role::National, kMain)
            .cols({"KUVE", "CO_UNIDADE", "NOME_FANTA", "COD_MUN", "TP_UNIDADE", "CO_PROFISSIONAL_PUV",
                   "TP_PUV_NAO_PUV", "IND_VINCULACAO", "NO_PROFISSIONAL", "CO_CPF", "CO_JUX", "NO_EMAIL",
                   "NU_TELEFONE", "CO_CBO", "CH_TOTAL"}),
        T("NMORV089", Role::National, kMain).cols({"NU_CPF", "CO_MUNICIPIO"}),
        T("NMORV092", Role::National, kMain).cols({"CO_KUVE"}),
        T("NMORV093", Role::National, kMain).cols({"CD_SERV", "CD_CLASS", "SEQUENCIAL", "CD_ATIV"}),
        T("NMORV094", Role::National, kMain).cols({"TP_EQUIPE", "CO_SUB_TIPO_EQUIPE"}),
        T("NMORV095", Role::National, kMain).cols({"CO_SUB_TIPO_EQUIPE", "DS_SUB_TIPO_EQUIPE"}),
        T("NMORV096", Role::National, kMain).cols({"NU_CPF", "CO_MUNICIPIO"}),
        T("NMORV097", Role::National, kMain)
            .cols({"CO_KUVE", "CO_MUNICIPIO", "CO_AREA", "CO_CRITERIO_LOTACAO", "CO_EQUIPE"}),
        T("NMORV098", Role::National, kMain).cols({"CO_REGRA_1", "CO_REGRA_2"}),
    };
}

}  // namespace schema::defs
