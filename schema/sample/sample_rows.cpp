// The sample set ("amostra"): a small, clearly marked set of national rows
// and one establishment with one professional, for the tests and the demo
// installation. The codes are ones the register's rules name so that the
// rules have something to work on; every description says "(AMOSTRA)".
//
// The clinic and its professional are filled as a real clinic would have
// them, so that the demo travels the whole road as shipped: the clinic
// passes its consistency and exports, the professional saves unchanged.
#include "schema/data/row_set.h"

namespace schema {

namespace {

RowSet main(const char* table, QStringList columns, QList<QStringList> rows) {
    return {DatabaseId::Main, table, std::move(columns), std::move(rows)};
}

// The sample establishment (a legal entity: its CNPJ left-padded to 31) and
// the sample professional (a CPF left-padded to 16).
const char* const kEstab = "0000000000000000011222333000181";
const char* const kProf = "0000052998224725";

}  // namespace

QList<RowSet> sampleRows() {
    return {
        // National domain rows.
        main("NMORV001", {"COD_LEITO", "DESC_LEITO", "IND_LEITO"},
             {{"01", "LEITO CIRURGICO (AMOSTRA)", "1"}, {"65", "LEITO UTI (AMOSTRA)", "2"}}),
        main("NMORV002", {"COD_CLIENT", "DESCRICAO"},
             {{"01", "ATENDIMENTO DE DEMANDA ESPONTANEA (AMOSTRA)"}, {"02", "ATENDIMENTO DE DEMANDA REFERENCIADA (AMOSTRA)"},
              {"03", "ATENDIMENTO DE DEMANDA ESPONTANEA E REFERENCIADA (AMOSTRA)"}}),
        main("NMORV003", {"COD_CONVEN", "DESCRICAO"},
             {{"01", "PUV (AMOSTRA)"}, {"02", "PARTICULAR (AMOSTRA)"}, {"03", "PLANO DE SAUDE PRIVADO (AMOSTRA)"}}),
        main("NMORV009", {"CODNIVHIER", "DESCRICAO"},
             {{"01", "PAB-PABA (AMOSTRA)"}, {"02", "MEDIA COMPLEXIDADE (AMOSTRA)"}}),
        main("NMORV011", {"COD_TURNAT", "DESCRICAO"},
             {{"01", "ATENDIMENTO CONTINUO 24 HORAS (AMOSTRA)"}, {"02", "ATENDIMENTO SOMENTE PELA MANHA (AMOSTRA)"},
              {"03", "ATENDIMENTO NOS TURNOS DA MANHA E A TARDE (AMOSTRA)"}}),
        main("NMORV012", {"COD_PROG", "DESCRICAO", "TP_PROG"},
             {{"01", "ATENCAO BASICA (AMOSTRA)", "1"}, {"02", "MEDIA COMPLEXIDADE (AMOSTRA)", "1"},
              {"03", "INTERNACAO (AMOSTRA)", "2"}}),
        main("NMORV014", {"CODREJEITO", "DESCRICAO"},
             {{"01", "RESIDUO BIOLOGICO (AMOSTRA)"}, {"02", "RESIDUO QUIMICO (AMOSTRA)"},
              {"05", "RESIDUO COMUM (AMOSTRA)"}}),
        main("NMORV015", {"CODSERVICO", "DESCRICAO"},
             {{"01", "SERVICO DE APOIO DE ESTERILIZACAO (AMOSTRA)"}, {"02", "SERVICO DE APOIO DE LAVANDERIA (AMOSTRA)"}}),
        main("NMORV016", {"COD_CARACT", "DESCRICAO"}, {{"1", "PROPRIO (AMOSTRA)"}, {"2", "TERCEIRIZADO (AMOSTRA)"}}),
        main("NMORV017", {"COD_COMIS", "DESCRICAO"}, {{"01", "COMISSAO DE ETICA (AMOSTRA)"}}),
        main("NMORV019", {"CODSERVICO", "DESCRICAO"},
             {{"114", "SERVICO DE ATENCAO A SAUDE BUCAL (AMOSTRA)"}, {"115", "SERVICO DE ATENCAO PSICOSSOCIAL (AMOSTRA)"},
              {"119", "SERVICO DE DIAGNOSTICO POR ANATOMIA PATOLOGICA (AMOSTRA)"},
              {"121", "SERVICO DE DIAGNOSTICO POR IMAGEM (AMOSTRA)"},
              {"122", "SERVICO DE DIAGNOSTICO POR METODOS GRAFICOS (AMOSTRA)"},
              {"124", "SERVICO DE ENDOSCOPIA (AMOSTRA)"}, {"131", "SERVICO DE OFTALMOLOGIA (AMOSTRA)"},
              {"133", "SERVICO DE PNEUMOLOGIA (AMOSTRA)"}, {"134", "SERVICO DE PRATICAS INTEGRATIVAS (AMOSTRA)"},
              {"142", "SERVICO DE ENDOCRINOLOGIA (AMOSTRA)"}}),
        main("NMORV018", {"CODCLASERV", "CODSERVICO", "DESCRICAO"},
             {{"001", "114", "ATENDIMENTO ODONTOLOGICO (AMOSTRA)"}, {"002", "114", "ENDODONTIA (AMOSTRA)"},
              {"002", "115", "ATENDIMENTO PSICOSSOCIAL (AMOSTRA)"}, {"001", "119", "EXAMES CITOPATOLOGICOS (AMOSTRA)"},
              {"001", "121", "RADIOLOGIA (AMOSTRA)"}, {"002", "121", "ULTRASONOGRAFIA (AMOSTRA)"},
              {"001", "122", "EXAME ELETROCARDIOGRAFICO (AMOSTRA)"}, {"001", "124", "ENDOSCOPIA DIGESTIVA (AMOSTRA)"},
              {"001", "131", "DIAGNOSTICO EM OFTALMOLOGIA (AMOSTRA)"}, {"001", "133", "EXAMES PNEUMOLOGICOS (AMOSTRA)"},
              {"001", "134", "ACUPUNTURA (AMOSTRA)"}, {"001", "142", "DIABETES MELLITUS (AMOSTRA)"}}),
        main("NMORV020", {"CODSUBTIPO", "DESCRICAO"}, {{"99", "SEM SUBTIPO (AMOSTRA)"}}),
        main("NMORV021", {"COD_INSTAL", "CODSUBTIPO", "DESCRICAO", "IND_TPINST"},
             {{"15", "99", "CLINICAS BASICAS (AMOSTRA)", "1"}, {"18", "99", "CONSULTORIOS MEDICOS (AMOSTRA)", "1"},
              {"23", "99", "SALA DE CURATIVO (AMOSTRA)", "1"}, {"24", "99", "SALA DE ENFERMAGEM (AMOSTRA)", "1"}}),
        main("NMORV025", {"CODTPEQUIP", "DESCRICAO"},
             {{"1", "EQUIPAMENTOS DE DIAGNOSTICO POR IMAGEM (AMOSTRA)"}, {"4", "EQUIPAMENTOS POR METODOS OPTICOS (AMOSTRA)"}}),
        main("NMORV023", {"COD_EQUIP", "DESCRICAO", "CODTPEQUIP"},
             {{"01", "RAIO X ATE 100 MA (AMOSTRA)", "1"}, {"15", "ULTRASSOM CONVENCIONAL (AMOSTRA)", "1"},
              {"41", "ENDOSCOPIO DIGESTIVO (AMOSTRA)", "4"}}),
        main("NMORV026", {"COD_CBO", "DESCRICAO", "INDPROFISS", "TP_CBO_SAUDE"},
             {{"225125", "MEDICO CLINICO (AMOSTRA)", "1", "S"}, {"131205", "DIRETOR CLINICO (AMOSTRA)", "1", "S"},
              {"223208", "CIRURGIAO DENTISTA CLINICO GERAL (AMOSTRA)", "1", "S"},
              {"322205", "TECNICO DE ENFERMAGEM (AMOSTRA)", "1", "S"},
              {"411010", "ASSISTENTE ADMINISTRATIVO (AMOSTRA)", "2", "N"}}),
        main("NMORV027", {"CONSELHOID", "DESCRICAO"},
             {{"71", "CONSELHO REGIONAL DE MEDICINA (AMOSTRA)"}, {"72", "CONSELHO REGIONAL DE ODONTOLOGIA (AMOSTRA)"},
              {"99", "SEM CONSELHO (AMOSTRA)"}}),
        main("NMORV030", {"CODRET", "SITUACAO"},
             {{"14", "PESSOA JURIDICA (AMOSTRA)"}, {"16", "PESSOA FISICA (AMOSTRA)"}}),
        main("NMORV044", {"CD_PREST", "COD_ESFADM", "RETEN_TRIB", "DS_PREST"},
             {{"20", "04", "14", "PRIVADO COM FINS LUCRATIVOS (AMOSTRA)"}, {"22", "04", "16", "PESSOA FISICA (AMOSTRA)"}}),
        main("NMORV031", {"CODESCOLAR", "DESCRICAO"},
             {{"01", "ANALFABETO (AMOSTRA)"}, {"07", "SUPERIOR COMPLETO (AMOSTRA)"}}),
        main("NMORV032", {"COD_CERTID", "DESCRICAO"}, {{"91", "NASCIMENTO (AMOSTRA)"}, {"92", "CASAMENTO (AMOSTRA)"}}),
        // Identity issuers and the councils that issue the bonds' registrations
        // (the sample bond's council is 71).
        main("NMORV033", {"CODORGEMIS", "DESCRICAO"},
             {{"10", "SSP (AMOSTRA)"}, {"40", "ORGAOS MILITARES (AMOSTRA)"},
              {"71", "CONSELHO REGIONAL DE MEDICINA (AMOSTRA)"}}),
        main("NMORV036", {"CD_PAIS", "DS_PAIS"}, {{"010", "BRASIL (AMOSTRA)"}, {"020", "ARGENTINA (AMOSTRA)"}}),
        main("NMORV037", {"CD_TP_LOGR", "DS_TP_LOGR"},
             {{"081", "RUA (AMOSTRA)"}, {"008", "AVENIDA (AMOSTRA)"}, {"100", "TRAVESSA (AMOSTRA)"}}),
        main("NMORV038", {"CD_RACA", "DS_RACA"},
             {{"01", "BRANCA (AMOSTRA)"}, {"02", "PRETA (AMOSTRA)"}, {"03", "PARDA (AMOSTRA)"},
              {"04", "AMARELA (AMOSTRA)"}, {"05", "INDIGENA (AMOSTRA)"}}),
        main("NMORV039", {"CD_SIT_FAM", "DS_SIT_FAM"}, {{"01", "SOLTEIRO (AMOSTRA)"}, {"02", "CASADO (AMOSTRA)"}}),
        main("NMORV046", {"TP_EQUIPE", "DS_EQUIPE", "CO_GRUPO_EQUIPE"}, {{"01", "EQUIPE DE SAUDE DA FAMILIA (AMOSTRA)", "01"}}),
        main("NMORV049", {"CD_MOTIVO_DESAB", "DS_MOTIVO_DESAB"}, {{"01", "ENCERRAMENTO DAS ATIVIDADES (AMOSTRA)"}}),
        main("NMORV050", {"CD_TP_DESATIV", "DS_TP_DESATIV"}, {{"01", "TEMPORARIA (AMOSTRA)"}}),
        main("NMORV053", {"CD_MOTIVO_DESATIV", "DS_MOTIVO_DESATIV"}, {{"01", "FALTA DE PROFISSIONAL (AMOSTRA)"}}),
        main("NMORV056", {"CD_VINCULACAO", "DS_VINCULACAO"},
             {{"01", "EMPREGATICIO (AMOSTRA)"}, {"04", "AUTONOMO (AMOSTRA)"}}),
        main("NMORV057", {"CD_VINCULACAO", "TP_VINCULO", "DS_VINCULO", "TP_ESFADM"},
             {{"01", "01", "ESTATUTARIO (AMOSTRA)", "01;02;03"}, {"01", "05", "CELETISTA (AMOSTRA)", "01;02;03;04"},
              {"04", "02", "PESSOA FISICA (AMOSTRA)", "01;02;03;04"}}),
        main("NMORV058", {"CD_VINCULACAO", "TP_VINCULO", "TP_SUBVINCULO", "DS_SUBVINCULO", "IND_VINC"},
             {{"01", "05", "01", "CONTRATO POR PRAZO INDETERMINADO (AMOSTRA)", "010501"},
              {"04", "02", "00", "SEM SUBTIPO (AMOSTRA)", "040200"},
              {"00", "00", "00", "NAO IDENTIFICADO (AMOSTRA)", "000000"}}),
        main("NMORV061", {"CD_MOTIVO_DESLIG", "DS_MOTIVO_DESLIG"},
             {{"11", "DEMISSAO (AMOSTRA)"}, {"12", "APOSENTADORIA (AMOSTRA)"}}),
        main("NMORV070", {"CO_ETNIA", "DS_ETNIA"}, {{"0001", "ETNIA DE AMOSTRA (AMOSTRA)"}}),
        main("NMORV085", {"CO_NATUREZA_JUR", "DS_NATUREZA_JUR"}, {{"2062", "SOCIEDADE EMPRESARIA LIMITADA (AMOSTRA)"}}),
        // Two more municipalities beside the capitals of the template.
        main("NMORV005", {"COD_MUN", "NOME_MUN", "UF", "TP_PACTO"},
             {{"350950", "CAMPINAS (AMOSTRA)", "SP", "S"}, {"330330", "NITEROI (AMOSTRA)", "RJ", "N"}}),

        // One private practice with its lists, and its professional. Its own
        // service reads "NAO INFORMADO" as provider, as the form writes it, and
        // its ultrasound (121/002) has an ultrasound among its equipment.
        main("LMORV004",
             {"UNIDADE_ID", "KUVE", "PFPJ_IND", "R_SOCIAL", "NOME_FANTA", "LOGRADOURO", "NUMERO", "BAIRRO", "COD_CEP",
              "TELEFONE", "E_MAIL", "CNPJ", "COD_ESFADM", "COD_ATIV", "RETEN_TRIB", "COD_NATORG", "COD_CLIENT",
              "NUM_ALVARA", "DATA_EXPED", "IND_ORGEXP", "TP_UNID_ID", "COD_TURNAT", "SIGESTGEST", "CODMUNGEST",
              "STATUS", "STATUSMOV", "CD_COMP_INICIAL", "CD_COMP_FINAL", "CD_MOTIVO_DESAB", "CO_NATUREZA_JUR",
              "DATA_ATU", "USUARIO", "DT_VALIDACAO"},
             {{kEstab, "", "3", "CLINICA DE AMOSTRA LTDA", "CLINICA DE AMOSTRA", "RUA DA AMOSTRA", "100", "CENTRO",
               "01001000", "1130000000", "amostra@example.org", "11222333000181", "04", "04", "14", "07", "01",
               "AMOSTRA-001", "01/02/2014", "2", "22", "03", "SP", "355030", "1", "1", "201401", "999999", "",
               "2062", "22/08/2014", "MORV", "22/08/2014 10:00:00"}}),
        main("LMORV006", {"UNIDADE_ID", "CODATPREST", "COD_CONVEN", "STATUS", "STATUSMOV", "USUARIO", "DATA_ATU"},
             {{kEstab, "02", "02", "1", "1", "MORV", "22/08/2014"}}),
        main("LMORV007", {"UNIDADE_ID", "COD_PROG", "IND_ESTMUN", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"},
             {{kEstab, "01", "2", "1", "1", "22/08/2014", "MORV"}}),
        main("LMORV008", {"UNIDADE_ID", "CODREJEITO", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"},
             {{kEstab, "05", "1", "1", "22/08/2014", "MORV"}}),
        main("LMORV015",
             {"UNIDADE_ID", "COD_INSTAL", "QTDE_INST", "NUM_LEITOS", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO"},
             {{kEstab, "18", "2", "0", "1", "1", "22/08/2014", "MORV"}}),
        main("LMORV020",
             {"UNIDADE_ID", "COD_EQUIP", "QTDE_EXIST", "QTDE_USO", "IND_PUV", "CODTPEQUIP", "STATUS", "STATUSMOV",
              "DATA_ATU", "USUARIO"},
             {{kEstab, "15", "1", "1", "0", "1", "1", "1", "22/08/2014", "MORV"}}),
        main("LMORV032",
             {"UNIDADE_ID", "CODSERVICO", "COD_CARACT", "COD_CLASS", "CNPJCPF", "D_AMB", "D_AMBPUV", "D_HOSP",
              "D_HOSPPUV", "STATUS", "STATUSMOV", "DATA_ATU", "USUARIO", "ST_ATIVO_SN", "COD_ENDCOMPL"},
             {{kEstab, "121", "1", "002", "NAO INFORMADO", "1", "2", "2", "2", "1", "1", "22/08/2014", "MORV", "S",
               "999"}}),
        main("LMORV069",
             {"UNIDADE_ID", "FL_CONEXAOINTERNET", "TP_CONEXAOINTERNET", "FL_TELEFONIAFIXA", "FL_TELEFONIAMOVEL",
              "DATA_ATU", "USUARIO"},
             {{kEstab, "1", "2", "1", "1", "22/08/2014", "MORV"}}),
        // The professional with an identity and a residence (his bond serves
        // the public system, which requires both); as the form writes him,
        // "N" in his own public-system column.
        main("LMORV018",
             {"PROF_ID", "CPF_PROF", "NOME_PROF", "NOME_MAE", "DATA_NASC", "COD_MUN", "SEXO", "TP_PUV_NAO_PUV",
              "IND_NACIO", "COD_JUX", "STATUSMOV", "DATA_ATU", "USUARIO", "CD_RACA", "COD_MUN_RES", "UF_RES",
              "NO_EMAIL", "CODESCOLAR", "NUM_IDENT", "SIGLA_EST", "CODORGEMIS", "DTEMIIDENT", "CD_TP_LOGR",
              "LOGRADOURO", "NUMERO", "BAIRRODIST", "COD_CEP"},
             {{kProf, "52998224725", "PROFISSIONAL DE AMOSTRA", "MAE DE AMOSTRA", "15/03/1975", "355030", "F", "N",
               "1", "", "1", "22/08/2014", "MORV", "03", "355030", "SP", "profissional@example.org", "07",
               "123456789", "SP", "10", "10/05/1995", "081", "DA AMOSTRA", "200", "CENTRO", "01001000"}}),
        main("LMORV021",
             {"UNIDADE_ID", "PROF_ID", "COD_CBO", "TP_PUV_NAO_PUV", "IND_VINC", "CGHORAOUTR", "CG_HORAAMB",
              "CGHORAHOSP", "CONSELHOID", "N_REGISTRO", "SG_UF_CRM", "STATUSMOV", "DATA_ATU", "USUARIO",
              "TP_PRECEPTOR", "TP_RESIDENTE"},
             {{kEstab, kProf, "225125", "S", "010501", "0", "20", "0", "71", "123456", "SP", "1", "22/08/2014", "MORV",
               "2", "2"}}),
        main("LMORV068",
             {"UNIDADE_ID", "PROF_ID", "SEQ_PROFDESVINC", "COD_CBO", "IND_VINC", "TP_PUV_NAO_PUV", "CGHORAOUTR",
              "CG_HORAAMB", "CGHORAHOSP", "CONSELHOID", "N_REGISTRO", "SG_UF_CRM", "DT_ENTRADA", "DATA_ATU", "USUARIO",
              "TP_PRECEPTOR", "TP_RESIDENTE"},
             {{kEstab, kProf, "1", "225125", "010501", "S", "0", "20", "0", "71", "123456", "SP", "01/03/2014",
               "22/08/2014", "MORV", "2", "2"}}),

        // Postal codes of the sample municipalities.
        {DatabaseId::Cep, "LMORV001", {"COD_CEP", "UF", "COD_MUN"},
         {{"01001000", "SP", "355030"}, {"13010000", "SP", "350950"}, {"20010000", "RJ", "330455"},
          {"24020000", "RJ", "330330"}}},
    };
}

}  // namespace schema
