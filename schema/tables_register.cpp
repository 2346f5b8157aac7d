// The tables of the main database that the version upgrade carries over,
// in the order of its export: for each, its columns in the current layout,
// the upgrade version index that added a column (since) or the table
// (.since), and the order of the export's rows.
#include "schema/table_defs.h"

namespace schema::defs {

std::vector<TableDef> registerTables() {
    return {
    T("KUVEHIST", Role::Control, kMain)
        .cols({
          "COMPETENCIA", "USUARIO", "DT_GERACAO"})
        .exportOrder("COMPETENCIA"),
    T("MORVGEST", Role::Control, kMain | kHistoryVersions)
        .cols({
          "SIGLA_EST", "COD_MUN", "REGIAO", "DISTRITO", "CNPJQORPUV", "NOMEGESTOR", "LOGRADOURO",
          "COMPLEMENT", "NUMERO", "BAIRRO", "CEP", "TELEFONE", "FAX", "EMAIL", "INDGESTOR", "INDCADASTR",
          "INDEXPORTA", "EMAIL_GEST", "PREFIXOMAQ", "N_MAQUINA", "INDTIPOCAD", "RESPONSAVEL"})
        .exportOrder("COD_MUN, PREFIXOMAQ"),
    T("GMORV001", Role::Control, kMain)
        .cols({
          "COD_VISAO", "DESCRICAO", "TP_VISAO"})
        .exportOrder("COD_VISAO"),
    T("GMORV002", Role::Control, kMain)
        .cols({
          "COD_VISAO", "COD_COMPOS"})
        .exportOrder("COD_VISAO, COD_COMPOS"),
    T("HISTORICOOPUSUARIO", Role::Control, kMain)
        .cols({
          "TPOP", "DTOP", "DSOP", "MAQUINA", "USUARIO", "INICIO", "TERMINO", "INFOADICIONAL"})
        .exportOrder(""),
    T("LMORV004", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "KUVE", "CNPJ_MANT", "PFPJ_IND", "COD_QORPUV", "NIVEL_DEP", "R_SOCIAL", "NOME_FANTA",
          "LOGRADOURO", "NUMERO", "COMPLEMENT", "BAIRRO", "COD_CEP", "REG_SAUDE", "MICRO_REG", "DIST_SANIT",
          "DIST_ADMIN", "TELEFONE", "FAX", "E_MAIL", "CPF", "CNPJ", "COD_ESFADM", "COD_ATIV", "RETEN_TRIB",
          "COD_NATORG", "COD_CLIENT", "NUM_ALVARA", "DATA_EXPED", "IND_ORGEXP", "TP_UNID_ID", "COD_TURNAT",
          "CODNIVHIER", "IND_AVALIA", "IND_CLASAV", "IND_UNIESP", "INDVINCPUV", "D_TERCVUR", "SIGESTGEST",
          "CODMUNGEST", "STATUS", "STATUSMOV", "STATUSEQUP", "STATUSCONJ", "STATUSDIAL", "STATUSQMR",
          "STATUSHEM", "STATUSLEIT", "STATUSPNS", "CODQORPUV1", "CODQORPUV2", "CODQORPUV3", "CODQORPUV4",
          "CODQORPUV5", "TP_PRESTADOR", "DATA_ATU", "USUARIO", "NMUSUARIOEMUSO", "CPFDIRETORCLINICO",
          "REGDIRETORCLINICO", "STAVALIACAOQELVA", "DTAVALIACAOQELVA", "DTACREDITACAO", "CD_COMP_INICIAL",
          "CD_COMP_FINAL", "CD_MOTIVO_DESAB", "DT_VALIDACAO", "FL_ADESAO_FILANTROP", "CMPT_VIGENTE",
          "NO_URL", since("NU_LATITUDE", 63), since("NU_LONGITUDE", 63), since("DT_ATU_GEO", 67),
          since("NO_USUARIO_GEO", 67), since("CO_NATUREZA_JUR", 68), since("ST_CONTRATO_PUV", 71)})
        .exportOrder("UNIDADE_ID, DATA_ATU desc"),
    T("LMORV018", Role::Register, kMain | kHistoryVersions)
        .cols({
          "PROF_ID", "CPF_PROF", "PISPASEP", "NOME_PROF", "NOME_MAE", "DATA_NASC", "COD_MUN", "SEXO",
          "TP_PUV_NAO_PUV", "NUM_LIVRO", "NUM_FOLHA", "NUM_TERMO", "CODORGEMIS", "DATA_EMISS", "NUM_IDENT",
          "SIGLA_EST", "DTEMIIDENT", "DATA_ENTRA", "CTPS_NUMER", "SERIE", "SIGESTCTPS", "DTEMISCTPS",
          "LOGRADOURO", "NUMERO", "COMPLEMENT", "BAIRRODIST", "COD_CEP", "DT_INIATIV", "SIGLA_UF",
          "CODESCOLAR", "COD_CERTID", "IND_NACIO", "NOME_CARTO", "COD_BANCO", "NOME_PAIS", "NUM_AGENC",
          "CONTA_CC", "COD_JUX", "D_TERCVUR", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO", "NMUSUARIOEMUSO",
          "CD_RACA", "CD_SIT_FAM", "FR_ESCOLAR", "NOME_PAI", "TELEFONE", "CD_TP_LOGR", "TIT_ELEIT", "ZONA",
          "SECAO", "PORTARIA", "DT_NATUR", "CD_PAIS", "COD_MUN_RES", "UF_RES", "CO_ETNIA",
          since("DT_JUX", 71), since("NO_EMAIL", 74)})
        .exportOrder("PROF_ID, DATA_ATU desc"),
    T("INFOEXPORT", Role::Work, kMain)
        .cols({
          "UNIDADE_ID", "CNPJ_MANT"})
        .exportOrder(""),
    T("INFOGESTAO", Role::Work, kMain)
        .cols({
          "UNIDADE_ID"})
        .exportOrder(""),
    T("LMORV000", Role::Control, kMain)
        .cols({
          "NU_MAC", "SIGLA_EST", "COD_MUN", "REGIAO", "DISTRITO", "CNPJQORPUV", "NOMEGESTOR", "LOGRADOURO",
          "COMPLEMENT", "NUMERO", "BAIRRO", "CEP", "TELEFONE", "FAX", "EMAIL", "INDGESTOR", "INDCADASTR",
          "INDEXPORTA", "EMAIL_GEST", "PREFIXOMAQ", "N_MAQUINA", "INDTIPOCAD", "RESPONSAVEL",
          "NO_COMPUTADOR", "NO_SIST_OPER", "NU_VERSAO", "NU_SERV_PACK", "TP_CPU", "TP_CLOCK", "NU_MEMORIA",
          "NU_HD", "IN_CD", "IN_IMPRESSORA", "TP_REDE", "IN_INTERNET", "NO_USU_COMP", "BANCO", "STATUSMOV",
          "DATA_ATU", since("NU_ARQ_ATUA_VIAWEB", 63)})
        .exportOrder("NU_MAC, DATA_ATU desc"),
    T("LMORV002", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COD_LEITO", "CODTPLEITO", "D_ALTACOMP", "QTDE_EXIST", "QTDE_CONTR", "QTDE_PUV",
          "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, COD_LEITO, CODTPLEITO, DATA_ATU desc"),
    T("LMORV005", Role::Register, kMain | kHistoryVersions)
        .cols({
          "CNPJ_MANT", "COD_BANCO", "NUM_AGENC", "R_SOCIAL", "IR", "LOGRADOURO", "NUMERO", "COMPLEMENT",
          "BAIRRO", "COD_CEP", "COD_MUN", "REG", "TELEFONE", "CONTA_CC", "DT_PREENCH", "STATUS",
          "STATUS_MOV", "DATA_ATU", "USUARIO", "NMUSUARIOEMUSO", "ST_FMS_FES", "NU_CNPJ_FMS_FES",
          since("CO_NATUREZA_JUR", 68)})
        .exportOrder("CNPJ_MANT, DATA_ATU desc"),
    T("LMORV006", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CODATPREST", "COD_CONVEN", "STATUS", "STATUSMOV", "USUARIO", "DATA_ATU"})
        .exportOrder("UNIDADE_ID, CODATPREST, COD_CONVEN, DATA_ATU desc"),
    T("LMORV007", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COD_PROG", "IND_ESTMUN", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, COD_PROG, IND_ESTMUN, DATA_ATU desc"),
    T("LMORV008", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CODREJEITO", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CODREJEITO, DATA_ATU desc"),
    T("LMORV009", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CODSERVICO", "COD_CARACT", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CODSERVICO, COD_CARACT, DATA_ATU desc"),
    T("LMORV012", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "NSALAHBAG", "NSALAHBAG_", "NSALA_DPI", "NSALA_DPAC", "NSALAREAG", "NSALAREAG_",
          "NSALAREHCV", "NMAQH_PROP", "NMAQH_OUTR", "NEURO_RESP", "CPF_NEURO", "DIRET_RESP", "CPF_DIRETO",
          "STATUS", "STATUSMOV", "FILTAREIA", "FILTCARV", "ABRAND", "DEIONIZ", "MOSMOREV", "OUTROS",
          "USUARIO", "DATA_ATU"})
        .exportOrder("UNIDADE_ID, DATA_ATU desc"),
    T("LMORV013", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "NSALARSIMU", "NSALARPLAN", "CPFMEDRADM", "CPFMRONCPD", "CPFMRCIRON", "CPFMR_RAD",
          "CPFMR_FIS", "NSLARARMFO", "NSLARCONFM", "NSLARMOLDE", "NSLARBOLCP", "NSLAQARMAZ", "NSLAQPREPA",
          "NSLAQCDURA", "NSLAQLDURA", "NSLACPFLUL", "QEQRSIMULA", "QEQRACELL6", "QEQR_6SEME", "QEQR_6COME",
          "QRORTV1050", "QRORV50150", "QROV150500", "QRUNIDCOBA", "QEQRBRBAIX", "QEQRBRMEDI", "QEQRBRALTA",
          "QEQRMONITA", "QEQRMONITI", "QEQRSISPLN", "QEQRDOSCLI", "QEQRFONSEL", "NM_MEDRADM", "NM_MRONCPD",
          "NM_MRCIRON", "NM_MR_RAD", "NM_MRFIS", "CPFMRONC", "NM_MRONC", "STATUS", "STATUSMOV", "DATA_ATU",
          "USUARIO"})
        .exportOrder("UNIDADE_ID, DATA_ATU desc"),
    T("LMORV014", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COD_COMIS", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, COD_COMIS, DATA_ATU desc"),
    T("LMORV015", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COD_INSTAL", "QTDE_INST", "NUM_LEITOS", "STATUS", "STATUSMOV", "DATA_ATU",
          "USUARIO"})
        .exportOrder("UNIDADE_ID, COD_INSTAL, DATA_ATU desc"),
    T("LMORV019", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CODSERVCOM", "INDSERVCOM", "CNPJ", "R_SOCIAL", "COD_MUN", "STATUS", "STATUSMOV",
          "USUARIO", "DATA_ATU"})
        .exportOrder("UNIDADE_ID, CODSERVCOM, INDSERVCOM, CNPJ, DATA_ATU desc"),
    T("LMORV020", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COD_EQUIP", "QTDE_EXIST", "QTDE_USO", "IND_PUV", "CODTPEQUIP", "STATUS",
          "STATUSMOV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, COD_EQUIP, DATA_ATU desc"),
    T("LMORV023", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_BANCO", "DESCRICAO", "DATA_ATU"})
        .exportOrder("COD_BANCO, DATA_ATU desc"),
    T("LMORV024", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_BANCO", "NUM_AGEN", "NOME_AGENC", "UF_AGENC", "DATA_ATU"})
        .exportOrder("COD_BANCO, NUM_AGEN, DATA_ATU desc"),
    T("LMORV027", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "NSRECEPCAD", "NSTRIAGHMT", "NSTRIAGCLN", "NSCOLETA", "NSAFERESE", "NSPRESTOQ",
          "NSPROCES", "NSESTOQUE", "NSDISTRIB", "NSOROLOGIA", "NSIMUNOHEM", "NSPRETRANF", "NSHEMOSTA",
          "NSCONTROLQ", "NSBIOMOLEC", "NSIMUNOFEN", "NSTRANSFUS", "NSSGDOADOR", "QECADRECLI", "QECENTREFR",
          "QERFGUASNG", "QECONGRAPD", "QEEXTAPLSM", "QEFREEZE18", "QEFREEZE30", "QEAGITPLQT", "QESELADORA",
          "QEIRRADHEM", "QEAGLTNOSC", "QEMAQAFRES", "QERFGAREAG", "QERFGAMSTS", "QECAPFLLAM", "NOMRHEMOT",
          "NOMRHEMAT", "NORETECSO", "NOMRCAPAC", "CPFMRHEMOT", "CPFMRHEMAT", "CPFMRTECSO", "CPFMRCAPAC",
          "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, DATA_ATU desc"),
    T("LMORV029", Role::Register, kMain)
        .cols({
          "COD_REGIAO", "NOME_REG"})
        .exportOrder(""),
    T("LMORV030", Role::Register, kMain)
        .cols({
          "COD_DSAN", "NOME_DSAN"})
        .exportOrder(""),
    T("LMORV031", Role::Register, kMain)
        .cols({
          "COD_DADM", "NOME_DADM"})
        .exportOrder(""),
    T("LMORV032", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CODSERVICO", "COD_CARACT", "COD_CLASS", "CNPJCPF", "D_AMB", "D_AMBPUV", "D_HOSP",
          "D_HOSPPUV", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO", "ST_ATIVO_SN", since("COD_ENDCOMPL", 6)})
        .exportOrder("UNIDADE_ID, CODSERVICO, COD_CARACT, COD_CLASS, CNPJCPF, DATA_ATU desc"),
    T("LMORV033", Role::Register, kMain)
        .cols({
          "COD_MREG", "NOME_MREG"})
        .exportOrder(""),
    T("LMORV034", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COOP_ID", "CBO", "STATUS", "STATUSMOV", "USUARIO", "DATA_ATU"})
        .exportOrder("UNIDADE_ID, COOP_ID, CBO, DATA_ATU desc"),
    T("LMORV035", Role::Control, kMain)
        .cols({
          "NO_TABELA", "COMP_CHV1", "COMP_CHV2", "COMP_CHV3", "DT_PROCESS", "DT_EXPORT", "DT_EXCL",
          "STATUSMOV", "STATUS", "USUARIO", "NO_MANTEN", "NO_PROF", "NO_ESTAB", "COD_MUN", "UNIDADE_ID",
          "COMPETENCIA"})
        .exportOrder(""),
    T("LMORV037", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "COD_AREA", "SEQ_EQUIPE", "UNIDADE_ID", "TP_EQUIPE", "NM_REFERENCIA", "DT_ATIVACAO",
          "DT_DESATIVACAO", "TP_POP_ASSIST_QUILOMB", "TP_POP_ASSIST_ASSENT", "TP_POP_ASSIST_GERAL",
          since("TP_POP_ASSIST_ESCOLA", 14), since("TP_POP_ASSIST_PRONASCI", 16),
          since("TP_POP_ASSIST_INDIGENA", 20), since("TP_POP_ASSIST_RIBEIRINHA", 45),
          since("TP_POP_ASSIST_SITUACAO_RUA", 60), since("CO_KUVE_UOM", 68), since("NU_CH_AMB_UOM", 68),
          since("CO_PROF_PUV_PRECEPTOR", 79), since("CO_KUVE_PRECEPTOR", 79), since("CO_EQUIPE", 90),
          since("CO_SUB_TIPO_EQUIPE", 96), since("TP_POP_ASSIST_PRIV_LIBERDADE", 104),
          since("TP_POP_ASSIST_CONFLITO_LEI", 104), "CD_MOTIVO_DESATIV", "CD_TP_DESATIV", "STATUSMOV",
          "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, COD_AREA, SEQ_EQUIPE, DATA_ATU desc").skippedInSimplified(),
    T("LMORV038", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "COD_AREA", "SEQ_EQUIPE", "PROF_ID", "UNIDADE_ID", "COD_CBO", "IND_VINC",
          "TP_PUV_NAO_PUV", "FL_EQUIPEMINIMA", "MICROAREA", "DT_ENTRADA", "DT_DESLIGAMENTO",
          "KUVE_OUTRAEQUIPE", "COD_MUN_OUTRAEQUIPE", "COD_AREA_OUTRAEQUIPE", since("PROF_ID_CH_COMPL", 6),
          since("COD_CBO_CH_COMPL", 6), since("CO_MUN_ATUACAO", 57), "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID, DATA_ATU desc"),
    T("LMORV039", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "SQ_RESIDENCIA", "NU_RESIDENCIA", "NM_REFERENCIA", "DS_LOGRADOURO", "DS_COMPLEMENTO",
          "NU_LOGRADOURO", "DS_BAIRRO", "COD_MUN", "CO_CEP", "CO_DDD", "NU_TELEFONE", "TP_SRT",
          "NU_CUIDADORES", "NU_CAPACIDADE_MASC", "NU_CAPACIDADE_FEM", "PROF_ID", "COD_CBO", "TP_PUV_NAO_PUV",
          "IND_VINC", "DT_ATIVACAO", "DT_DESATIVACAO", "DATA_ATU", "USUARIO", since("ST_PARCERIA_ONG", 74),
          since("NU_CNPJ_ONG", 74)})
        .exportOrder("UNIDADE_ID, SQ_RESIDENCIA, DATA_ATU desc"),
    T("LMORV040", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "CD_SEGMENTO", "DS_SEGMENTO", "TP_SEGMENTO", "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, CD_SEGMENTO, DATA_ATU desc"),
    T("LMORV041", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "COD_AREA", "DS_AREA", "CD_SEGMENTO", "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, COD_AREA, DATA_ATU desc"),
    T("LMORV043", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "COD_AREA", "SEQ_EQUIPE", "PROF_ID", "TP_CHDIFER", "SEQ_CHDIFER", "KUVE_CHDIFER",
          "CGHORAOUTR", "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID, TP_CHDIFER, SEQ_CHDIFER, DATA_ATU desc"),
    T("LMORV044", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "COD_AREA", "SEQ_EQUIPE", "PROF_ID", "KUVE_ATENDCOMP", "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, COD_AREA, SEQ_EQUIPE, PROF_ID, KUVE_ATENDCOMP, DATA_ATU desc"),
    T("LMORV045", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_HABILITACAO", "CMPT_INICIAL", "CMPT_FINAL", "QT_LEITOS", "NU_PORTARIA",
          "DT_LANCAMENTO", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_HABILITACAO, DATA_ATU desc"),
    T("LMORV046", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_REGRA", "CMPT_INICIAL", "CMPT_FINAL", "NU_PORTARIA", "DT_LANCAMENTO", "DATA_ATU",
          "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_REGRA, DATA_ATU desc"),
    T("LMORV047", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "SQ_RESIDENCIA", "PROF_ID", "COD_CBO", "IND_VINC", "TP_PUV_NAO_PUV", "DATA_ATU",
          "USUARIO"})
        .exportOrder("UNIDADE_ID, SQ_RESIDENCIA, PROF_ID, DATA_ATU desc"),
    T("LMORV051", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_GESTAO", "CMPT_INICIAL", "CMPT_FINAL", "NU_PORTARIA", "DT_LANCAMENTO",
          "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_GESTAO, DATA_ATU desc"),
    T("LMORV052", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "TP_UNID_ID", "CD_SUBTIPO", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, TP_UNID_ID, CD_SUBTIPO, DATA_ATU desc"),
    T("LMORV053", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_INTEGRAPUV", "CMPT_INICIAL", "CMPT_FINAL", "NU_PORTARIA", "DT_LANCAMENTO",
          since("NU_LEITOS", 70), "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_INTEGRAPUV, DATA_ATU desc"),
    T("LMORV054", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_ZUNQ", "CMPT_INICIAL", "CMPT_FINAL", "NU_PORTARIA", "DT_LANCAMENTO", "DATA_ATU",
          "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_ZUNQ, DATA_ATU desc"),
    T("LMORV055", Role::Control, kMain)
        .cols({
          "COMPETENCIA", "COD_MUN_GESTOR", "UNIDADE_ID", "DESTINO", "KUVE", "NOME_FANTA", "NM_ARQUIVO_EXP",
          "STATUS", "NU_MAC", "USUARIO", "DATA_ATU"})
        .exportOrder("COMPETENCIA, COD_MUN_GESTOR, UNIDADE_ID, DESTINO, DATA_ATU desc").since(6),
    T("LMORV056", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COD_ENDCOMPL", "IDENTIFICACAO", "CD_TP_LOGR", "LOGRADOURO", "NUMERO", "COMPLEMENTO",
          "BAIRRO", "COD_CEP", "COD_MUN", "DDD_TEL", "TELEFONE", "DDD_FAX", "FAX", "E_MAIL", "DT_ATIVACAO",
          "DT_DESATIVACAO", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, COD_ENDCOMPL, DATA_ATU desc").since(6),
    T("LMORV058", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COD_BANCO", "NUM_AGENC", "CONTA_CC", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, DATA_ATU desc").since(15).skippedInSimplified(),
    T("LMORV059", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "COD_AREA", "SEQ_EQUIPE", "COD_MUN_WIB", "COD_AREA_WIB", "SEQ_EQUIPE_WIB", "SEQUENCIAL",
          "UNIDADE_ID", "TP_EQUIPE_WIB", "KUVE_WIB", "NOME_FANTA_WIB", "CD_SEGMENTO_WIB", "DS_SEGMENTO_WIB",
          "DS_AREA_WIB", "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, COD_AREA, SEQ_EQUIPE, COD_MUN_WIB, COD_AREA_WIB, SEQ_EQUIPE_WIB, DATA_ATU desc").since(6),
    T("LMORV065", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CD_ALDEIA", "CD_POLOBASE", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CD_ALDEIA, CD_POLOBASE, DATA_ATU desc").since(12),
    T("LMORV066", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "SEQ_CONTRATO", "NM_REFERENCIA", "NUMERO_CONTRATO", "TIPO", "GESTAO",
          "NU_DOC_PORTARIA", "DATA_PUBL", "VEICULO_PUBL", "VIGENCIA_INICIAL", "VIGENCIA_FINAL", "DATA_ATU",
          "USUARIO"})
        .exportOrder("UNIDADE_ID, SEQ_CONTRATO, DATA_ATU desc").since(12).skippedInSimplified(),
    T("LMORV067", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "SEQ_CONTRATO", "CODSERVICO", "COD_CLASS", "D_AMBPUV", "D_HOSPPUV", "COD_FORMA",
          "COD_COMPLEXIDADE", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, SEQ_CONTRATO, CODSERVICO, COD_CLASS, DATA_ATU desc").since(12).skippedInSimplified(),
    T("LMORV068", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "PROF_ID", "SEQ_PROFDESVINC", "COD_CBO", "IND_VINC", "TP_PUV_NAO_PUV", "CGHORAOUTR",
          "CG_HORAAMB", "CGHORAHOSP", "CONSELHOID", "N_REGISTRO", "SG_UF_CRM", "COMPETENCIA", "DT_ENTRADA",
          "DT_DESLIGAMENTO", "CD_MOTIVO_DESLIG", "DATA_ATU", "USUARIO", since("TP_PRECEPTOR", 79, "2"),
          since("TP_RESIDENTE", 79, "2")})
        .exportOrder("UNIDADE_ID, PROF_ID, SEQ_PROFDESVINC, DATA_ATU desc").since(12),
    T("LMORV069", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "FL_CONEXAOINTERNET", "TP_CONEXAOINTERNET", "FL_TELEFONIAFIXA", "FL_TELEFONIAMOVEL",
          "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, DATA_ATU desc").since(12),
    T("LMORV072", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_ADESAO", "CMPT_INICIAL", "CMPT_FINAL", "NU_PORTARIA", "DT_LANCAMENTO",
          "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_ADESAO, DATA_ATU desc"),
    T("LMORV073", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_CPF", "NO_REPRESENTANTE", "DS_CARGO", "DS_E_MAIL", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, DATA_ATU desc").since(38).skippedInSimplified(),
    T("LMORV074", Role::Register, kMain | kHistoryVersions)
        .cols({
          "PROF_ID", "UNIDADE_ID", "FL_ARTIGO_PORT", "DS_JUSTIFICATIVA", "CO_MUN_GESTOR", "IND_GESTOR",
          "DATA_ATU", "USUARIO"})
        .exportOrder("PROF_ID, UNIDADE_ID, FL_ARTIGO_PORT, DATA_ATU desc"),
    T("LMORV075", Role::Register, kMain | kHistoryVersions)
        .cols({
          "PROF_ID", "UNIDADE_ID", "FL_ARTIGO_PORT", "SQ_JUSTIFICATIVA", "DS_JUSTIFICATIVA", "CO_MUN_GESTOR",
          "IND_GESTOR", "DATA_ATU", "USUARIO"})
        .exportOrder("PROF_ID, UNIDADE_ID, FL_ARTIGO_PORT, SQ_JUSTIFICATIVA, DATA_ATU desc"),
    T("LMORV076", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "COD_AREA", "SEQ_EQUIPE", "COD_MUN_ATENDIDO", "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, COD_AREA, SEQ_EQUIPE, COD_MUN_ATENDIDO, DATA_ATU desc"),
    T("LMORV077", Role::Register, kMain | kHistoryVersions)
        .cols({
          "COD_MUN", "COD_AREA", "SEQ_EQUIPE", "KUVE", "UNIDADE_ID", "DATA_ATU", "USUARIO"})
        .exportOrder("COD_MUN, COD_AREA, SEQ_EQUIPE, KUVE, DATA_ATU desc"),
    T("LMORV078", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "KUVE", "NOME_FANTA", "COD_MUN", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, KUVE, DATA_ATU desc"),
    T("LMORV079", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "COD_ORGPARCEIRA", "NOME", "CNPJ", "KUVE", "CD_TP_LOGR", "LOGRADOURO", "NUMERO",
          "COMPLEMENTO", "BAIRRO", "COD_CEP", "COD_MUN", "DDD_TEL", "TELEFONE", "DDD_FAX", "FAX", "NO_URL",
          "E_MAIL", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, COD_ORGPARCEIRA, DATA_ATU desc"),
    T("LMORV080", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "SEQ_BASE", "DS_BASE", "CD_SUBTIPO", "CD_TP_LOGR", "LOGRADOURO", "NUMERO",
          "COMPLEMENTO", "BAIRRO", "COD_CEP", "COD_MUN", "DDD_TEL", "TELEFONE", "DDD_FAX", "FAX", "NO_URL",
          "E_MAIL", "DATA_ATIV", "DATA_DESATIV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, SEQ_BASE, DATA_ATU desc").since(57),
    T("LMORV081", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "UNIDADE_ID_CENTRAL", "SEQ_BASE_CENTRAL", "CO_PLACA", "NU_CHASSI",
          since("CO_PREFIXO_AERONAVE", 91), since("NU_EMBARCA_MARINHA", 91), "DATA_ATIV", "DATA_DESATIV",
          "CO_DESATIV", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID desc").since(57),
    T("LMORV082", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "SQ_ACOLHIMENTO", "NO_ACOLHIMENTO", "NU_ACOLHIMENTO", "TP_ACOLHIMENTO",
          "NO_LOGRADOURO", "DS_COMPLEMENTO", "NU_LOGRADOURO", "NO_BAIRRO", "CO_MUNICIPIO", "CO_CEP",
          "CO_DDD", "NU_TELEFONE", "TP_ESTRUTURA", "ST_PARCERIA_ONG", "NU_CNPJ_ONG", "NU_VAGAS",
          "DT_ATIVACAO", "DT_DESATIVACAO", "CO_PROFISSIONAL_PUV", "CO_CBO", "TP_PUV_NAO_PUV",
          "IND_VINCULACAO", "CO_KUVE_REFERENCIA", "ST_UNIDADE_REGIONAL", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, SQ_ACOLHIMENTO, DATA_ATU desc").since(74),
    T("LMORV083", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "SQ_ACOLHIMENTO", "CO_MUNICIPIO", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, SQ_ACOLHIMENTO, CO_MUNICIPIO, DATA_ATU desc").since(74),
    T("LMORV084", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "TP_ESTRUTURA", "ST_PARCERIA_ONG", "NU_CNPJ_ONG", "NU_VAGAS_ACOL_NOTUR",
          "CO_PROFISSIONAL_PUV", "CO_CBO", "TP_PUV_NAO_PUV", "IND_VINCULACAO", "CO_KUVE_REFERENCIA",
          "ST_UNIDADE_REGIONAL", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, DATA_ATU desc").since(74),
    T("LMORV085", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_MUNICIPIO", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_MUNICIPIO, DATA_ATU desc").since(74),
    T("LMORV086", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "TP_MODULO", "NU_VAGAS_EXISTENTES", "NU_VAGAS_PUV", "DT_ATIVACAO", "DT_DESATIVACAO",
          "CO_PROFISSIONAL_PUV", "CO_CBO", "TP_PUV_NAO_PUV", "IND_VINCULACAO", "CO_KUVE_CAPS_REF",
          "CO_PROF_PUV_CAPS_REF", "CO_CBO_CAPS_REF", "TP_PUV_NAO_PUV_CAPS_REF", "IND_VINCULACAO_CAPS_REF",
          "CO_KUVE_UNID_BASICA_REF", "CO_KUVE_HOSP_GERAL_REF", "ST_UNIDADE_REGIONAL", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, DATA_ATU desc").since(75),
    T("LMORV087", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_MUNICIPIO", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_MUNICIPIO, DATA_ATU desc").since(75),
    T("LMORV088", Role::Control, kMain)
        .cols({
          "DT_HR_IMPORTACAO", "NU_MAC", "NU_VERSAO", "COMPETENCIA_IMP", "USUARIO_IMP"})
        .exportOrder("DT_HR_IMPORTACAO desc").since(100),
    T("LMORV089", Role::Control, kMain)
        .cols({
          "DT_HR_IMPORTACAO", "PROF_ID", "CPF_PROF", "PISPASEP", "NOME_PROF", "NOME_MAE", "DATA_NASC",
          "COD_MUN", "SEXO", "TP_PUV_NAO_PUV", "NUM_LIVRO", "NUM_FOLHA", "NUM_TERMO", "CODORGEMIS",
          "DATA_EMISS", "NUM_IDENT", "SIGLA_EST", "DTEMIIDENT", "DATA_ENTRA", "CTPS_NUMER", "SERIE",
          "SIGESTCTPS", "DTEMISCTPS", "LOGRADOURO", "NUMERO", "COMPLEMENT", "BAIRRODIST", "COD_CEP",
          "DT_INIATIV", "SIGLA_UF", "CODESCOLAR", "COD_CERTID", "IND_NACIO", "NOME_CARTO", "COD_BANCO",
          "NOME_PAIS", "NUM_AGENC", "CONTA_CC", "COD_JUX", "D_TERCVUR", "STATUS", "STATUSMOV", "DATA_ATU",
          "USUARIO", "NMUSUARIOEMUSO", "CD_RACA", "CO_ETNIA", "CD_SIT_FAM", "FR_ESCOLAR", "NOME_PAI",
          "TELEFONE", "CD_TP_LOGR", "TIT_ELEIT", "ZONA", "SECAO", "PORTARIA", "DT_NATUR", "CD_PAIS",
          "COD_MUN_RES", "UF_RES", "DT_JUX", "NO_EMAIL"})
        .exportOrder("DT_HR_IMPORTACAO, PROF_ID desc").since(100),
    T("LMORV090", Role::Control, kMain)
        .cols({
          "DT_HR_IMPORTACAO", "UNIDADE_ID", "PROF_ID", "COD_CBO", "TP_PUV_NAO_PUV", "IND_VINC", "D_TERCVUR",
          "CGHORAOUTR", "CG_HORAAMB", "CGHORAHOSP", "DT_INIATIV", "CONSELHOID", "N_REGISTRO", "SG_UF_CRM",
          "TP_PRECEPTOR", "TP_RESIDENTE", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"})
        .exportOrder("DT_HR_IMPORTACAO, UNIDADE_ID, PROF_ID, COD_CBO, IND_VINC, TP_PUV_NAO_PUV desc").since(100),
    T("LMORV091", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "CO_AVALIACAO", "CO_CLASSIFICACAO", "DT_AVALIACAO", "DATA_ATU", "USUARIO"})
        .exportOrder("UNIDADE_ID, CO_AVALIACAO, DATA_ATU desc").since(102),
    T("LMORV092", Role::Register, kMain | kHistoryVersions)
        .cols({
          "NU_CNPJ_ADM", "UNIDADE_ID", "DT_VIGENCIA_INICIAL", "DT_VIGENCIA_FINAL", "FL_TIPO_CONTRATO",
          "DATA_ATU", "USUARIO"})
        .exportOrder("NU_CNPJ_ADM, UNIDADE_ID, DT_VIGENCIA_INICIAL, DATA_ATU desc").since(103),
    T("LMORV093", Role::Control, kMain)
        .cols({
          "DT_HR_IMPORTACAO", "TP_IMPORTACAO", "INDGESTOR", "COD_MUN_GESTOR", "NU_MAC", "NU_VERSAO",
          "COMPETENCIA", "USUARIO"})
        .exportOrder("DT_HR_IMPORTACAO desc").since(106),
    T("LMORV094", Role::Control, kMain)
        .cols({
          "DT_HR_IMPORTACAO", "SEQUENCIA", "NM_ARQUIVO_IMP", "GESTOR_ORIGEM", "QTDE_ESTAB", "QTDE_PROF",
          "QTDE_VINC_PROF", "QTDE_EQUIPES"})
        .exportOrder("DT_HR_IMPORTACAO, SEQUENCIA desc").since(106),
    T("LMORV021", Role::Register, kMain | kHistoryVersions)
        .cols({
          "UNIDADE_ID", "PROF_ID", "COD_CBO", "TP_PUV_NAO_PUV", "IND_VINC", "D_TERCVUR", "CGHORAOUTR",
          "CG_HORAAMB", "CGHORAHOSP", "DT_INIATIV", "CONSELHOID", "N_REGISTRO", "STATUS", "STATUSMOV",
          "DATA_ATU", "USUARIO", "SG_UF_CRM", since("TP_PRECEPTOR", 79, "2"), since("TP_RESIDENTE", 79, "2")})
        .exportOrder("UNIDADE_ID, PROF_ID, COD_CBO, IND_VINC, TP_PUV_NAO_PUV, DATA_ATU desc"),
    T("MENSAGEM", Role::Control, kMain)
        .cols({
          "COD_MENS", "MENSAGEM", notExported(text("DESCRICAO", 2000))})
        .exportOrder("COD_MENS"),
    T("USUARIOS", Role::Control, kMain)
        .cols({
          "A", "B", "C"})
        .exportOrder("A"),
    T("ACESSOSUSUARIO", Role::Control, kMain)
        .cols({
          "A", "B"})
        .exportOrder("A"),
    };
}

}  // namespace schema::defs
