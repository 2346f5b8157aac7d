// Type rules: a column takes its type from its name, so that a column of one
// name has one type in every table (and a foreign key always joins equal
// types). First an exact name, then the name families below. TYPES.md
// explains the choices.
#include "schema/table_defs.h"
#include <QHash>

namespace schema::defs {

namespace {

struct Rule {
    ColumnType type;
    int length;
};

constexpr Rule text(int length) { return {ColumnType::Varchar, length}; }
constexpr Rule kInteger{ColumnType::Integer, 0};
constexpr Rule kDate{ColumnType::Date, 0};
constexpr Rule kTimestamp{ColumnType::Timestamp, 0};

// Length of a value stored enciphered: the cipher writes 8 * (n / 8 + 2)
// bytes for n bytes of plain text, and Base64 makes 4 characters of each 3.
constexpr int enciphered(int plain) { return (8 * (plain / 8 + 2) + 2) / 3 * 4; }

// Lengths of free texts without a stated maximum.
constexpr int kName = 60;         // names of persons, trade names
constexpr int kDescription = 150; // descriptions of national codes
constexpr int kAddress = 60;      // street, complement, district

const QHash<QString, Rule>& exactRules() {
    static const QHash<QString, Rule> rules = {
        // Keys the Parts give a length for.
        {"CO_UNIDADE", text(31)},
        {"COD_CEP", text(8)}, {"CO_CEP", text(8)}, {"CEP", text(8)},
        {"UF", text(2)}, {"SIGLA", text(2)}, {"SIGLA_EST", text(2)}, {"SIGLA_UF", text(2)},
        {"SIGESTGEST", text(2)}, {"SIGESTCTPS", text(2)}, {"UF_RES", text(2)}, {"UF_AGENC", text(2)},
        {"SG_UF_CRM", text(2)},
        {"COD_JUX", text(15)}, {"CO_JUX", text(15)}, {"PISPASEP", text(11)},
        {"COD_MENS", text(4)}, {"OCORRENCIA", text(4)},

        // Integers: counts and sequences the Parts write as whole numbers.
        {"NSALAHBAG", kInteger}, {"NSALAHBAG_", kInteger}, {"NSALA_DPI", kInteger}, {"NSALA_DPAC", kInteger},
        {"NSALAREAG", kInteger}, {"NSALAREAG_", kInteger}, {"NSALAREHCV", kInteger}, {"NMAQH_PROP", kInteger},
        {"NMAQH_OUTR", kInteger},
        {"NSALARSIMU", kInteger}, {"NSALARPLAN", kInteger}, {"NSLARARMFO", kInteger}, {"NSLARCONFM", kInteger},
        {"NSLARMOLDE", kInteger}, {"NSLARBOLCP", kInteger}, {"NSLAQARMAZ", kInteger}, {"NSLAQPREPA", kInteger},
        {"NSLAQCDURA", kInteger}, {"NSLAQLDURA", kInteger}, {"NSLACPFLUL", kInteger}, {"QEQRSIMULA", kInteger},
        {"QEQRACELL6", kInteger}, {"QEQR_6SEME", kInteger}, {"QEQR_6COME", kInteger}, {"QRORTV1050", kInteger},
        {"QRORV50150", kInteger}, {"QROV150500", kInteger}, {"QRUNIDCOBA", kInteger}, {"QEQRBRBAIX", kInteger},
        {"QEQRBRMEDI", kInteger}, {"QEQRBRALTA", kInteger}, {"QEQRMONITA", kInteger}, {"QEQRMONITI", kInteger},
        {"QEQRSISPLN", kInteger}, {"QEQRDOSCLI", kInteger}, {"QEQRFONSEL", kInteger},
        {"NUM_LEITOS", kInteger}, {"NU_LEITOS", kInteger},
        {"CGHORAOUTR", kInteger}, {"CG_HORAAMB", kInteger}, {"CGHORAHOSP", kInteger},
        {"SQ_RESIDENCIA", kInteger}, {"NU_CUIDADORES", kInteger}, {"NU_CAPACIDADE_MASC", kInteger},
        {"NU_CAPACIDADE_FEM", kInteger}, {"SQ_ACOLHIMENTO", kInteger}, {"NU_VAGAS", kInteger},
        {"NU_VAGAS_ACOL_NOTUR", kInteger}, {"NU_VAGAS_EXISTENTES", kInteger}, {"NU_VAGAS_PUV", kInteger},
        {"SEQ_CONTRATO", kInteger}, {"SEQ_PROFDESVINC", kInteger}, {"SQ_JUSTIFICATIVA", kInteger},
        {"CDFUNCAO", kInteger}, {"CDFUNCAOBLOQUEADA", kInteger}, {"SEQUENCIA", kInteger},

        // Haemotherapy counts are written as text, an empty count as the
        // empty text: they stay text.
        {"NSRECEPCAD", text(4)}, {"NSTRIAGHMT", text(4)}, {"NSTRIAGCLN", text(4)}, {"NSCOLETA", text(4)},
        {"NSAFERESE", text(4)}, {"NSPRESTOQ", text(4)}, {"NSPROCES", text(4)}, {"NSESTOQUE", text(4)},
        {"NSDISTRIB", text(4)}, {"NSOROLOGIA", text(4)}, {"NSIMUNOHEM", text(4)}, {"NSPRETRANF", text(4)},
        {"NSHEMOSTA", text(4)}, {"NSCONTROLQ", text(4)}, {"NSBIOMOLEC", text(4)}, {"NSIMUNOFEN", text(4)},
        {"NSTRANSFUS", text(4)}, {"NSSGDOADOR", text(4)}, {"QECADRECLI", text(4)}, {"QECENTREFR", text(4)},
        {"QERFGUASNG", text(4)}, {"QECONGRAPD", text(4)}, {"QEEXTAPLSM", text(4)}, {"QEFREEZE18", text(4)},
        {"QEFREEZE30", text(4)}, {"QEAGITPLQT", text(4)}, {"QESELADORA", text(4)}, {"QEIRRADHEM", text(4)},
        {"QEAGLTNOSC", text(4)}, {"QEMAQAFRES", text(4)}, {"QERFGAREAG", text(4)}, {"QERFGAMSTS", text(4)},
        {"QECAPFLLAM", text(4)},

        // Moments: the validation stamp, import stamps and the operation log.
        {"DT_VALIDACAO", kTimestamp}, {"DT_HR_IMPORTACAO", kTimestamp}, {"DTOP", kTimestamp}, {"DT_GERACAO", kTimestamp},
        {"INICIO", kTimestamp}, {"TERMINO", kTimestamp},

        // Values stored enciphered (users, rights, version dates, markers).
        {"A", text(enciphered(60))}, {"B", text(enciphered(30))}, {"C", text(enciphered(1))},
        {"DT_VERSAO", text(enciphered(10))}, {"DT_ULTIMA_ATU_SIST", text(enciphered(10))},
        {"DT_ULTIMA_ATUALIZACAO", text(enciphered(10))}, {"CMPT_ULTIMA_ATUALIZACAO", text(enciphered(6))},
        {"VERSAO", text(enciphered(8))},  // a workstation id (8) or an enciphered version marker
        {"VERSAO_ANT", text(10)}, {"CODIGO_ARQUIVO", text(2)},

        // Codes of the register and of the national tables.
        {"KUVE", text(7)}, {"COOP_ID", text(7)}, {"CBO", text(6)}, {"CD_ATIV", text(6)},
        {"IND_VINC", text(6)}, {"IND_VINCULACAO", text(6)}, {"IND_VINCULACAO_CAPS_REF", text(6)},
        {"CD_VINCULACAO", text(2)}, {"TP_VINCULO", text(2)}, {"TP_SUBVINCULO", text(2)}, {"TP_ESFADM", text(20)},
        {"COD_LEITO", text(2)}, {"CODTPLEITO", text(2)}, {"CODATPREST", text(2)}, {"COD_CONVEN", text(2)},
        {"COD_CLIENT", text(2)}, {"COD_PROG", text(2)}, {"TP_PROG", text(1)}, {"CODSERVICO", text(3)},
        {"COD_SERV", text(3)}, {"CD_SERV", text(3)}, {"CO_SERVICO", text(3)}, {"SERVICONOVO", text(3)},
        {"COD_CARACT", text(1)}, {"TP_CARACTERISTICA", text(1)}, {"COD_CLASS", text(3)}, {"CODCLASERV", text(3)},
        {"CD_CLASS", text(3)}, {"CODSERVCOM", text(2)}, {"COD_INSTAL", text(2)}, {"CODSUBTIPO", text(2)},
        {"COD_EQUIP", text(2)}, {"CODTPEQUIP", text(2)}, {"CODREJEITO", text(2)}, {"COD_COMIS", text(2)},
        {"COD_ESFADM", text(2)}, {"CO_ESFERA_ADM", text(2)}, {"CO_ESFERA_ADMINISTRATIVA", text(2)},
        {"COD_ATIV", text(2)}, {"COD_ATIVID", text(2)}, {"COD_NATORG", text(2)}, {"CODNIVHIER", text(2)},
        {"COD_TURNAT", text(2)}, {"RETEN_TRIB", text(2)}, {"CODRET", text(2)}, {"IR", text(2)},
        {"NIV_HIER", text(2)}, {"COD_NACIO", text(2)}, {"CONSELHOID", text(2)}, {"N_REGISTRO", text(13)},
        {"COD_IND", text(3)}, {"COD_ATRIB", text(3)}, {"CODESCOLAR", text(2)}, {"CODESCOLAR_MV", text(100)},
        {"COD_CERTID", text(2)}, {"CODORGEMIS", text(2)}, {"COD_CRM", text(2)}, {"CRITICA_CB", text(1)},
        {"TP_VISAO", text(2)}, {"TP_PESQ", text(1)}, {"COD_VISAO", text(10)}, {"COD_COMPOS", text(31)},
        {"CD_PAIS", text(3)}, {"CD_TP_LOGR", text(3)}, {"CD_RACA", text(2)}, {"CD_SIT_FAM", text(2)},
        {"CO_ETNIA", text(4)}, {"TP_EQUIPE", text(2)}, {"TP_EQUIPE_WIB", text(2)}, {"CO_GRUPO_EQUIPE", text(2)},
        {"CO_SUB_TIPO_EQUIPE", text(2)}, {"TP_CHDIFER", text(2)}, {"SEQ_CHDIFER", text(4)},
        {"CD_MOTIVO_DESAB", text(2)}, {"CD_TP_DESATIV", text(2)}, {"CD_MOTIVO_DESATIV", text(2)},
        {"CD_MOTIVO_DESLIG", text(2)}, {"CO_DESATIV", text(3)},
        {"CD_HABILITACAO", text(4)}, {"CO_HABILITACAO", text(4)}, {"CD_REGRA", text(4)}, {"CO_REGRA", text(4)},
        {"CO_REGRA_1", text(4)}, {"CO_REGRA_2", text(4)}, {"CD_GESTAO", text(4)}, {"CO_GESTAO", text(4)},
        {"CD_INTEGRAPUV", text(4)}, {"CO_INTEGRAPUV", text(4)}, {"CO_ADESAO", text(4)}, {"CO_ZUNQ", text(4)},
        {"CO_INCENTIVO", text(10)}, {"CO_AVALIACAO", text(2)}, {"CO_CLASSIFICACAO", text(2)},
        {"TP_UNID_ID", text(2)}, {"TP_UNIDADE", text(2)}, {"CD_SUBTIPO", text(3)}, {"TP_PRESTADOR", text(2)},
        {"CD_PREST", text(2)}, {"CO_NATUREZA_JUR", text(4)}, {"TP_HAB_MUNICIPIO", text(10)},
        {"COD_AREA", text(4)}, {"CO_AREA", text(4)}, {"COD_AREA_WIB", text(4)}, {"COD_AREA_OUTRAEQUIPE", text(4)},
        {"SEQ_EQUIPE", text(8)}, {"SEQ_EQUIPE_WIB", text(8)}, {"SEQUENCIAL", text(6)}, {"CO_EQUIPE", text(10)},
        {"CD_SEGMENTO", text(2)}, {"CD_SEGMENTO_WIB", text(2)}, {"TP_SEGMENTO", text(2)}, {"MICROAREA", text(2)},
        {"SEQ_BASE", text(5)}, {"SEQ_BASE_CENTRAL", text(5)}, {"CO_PLACA", text(7)}, {"NU_CHASSI", text(30)},
        {"CO_PREFIXO_AERONAVE", text(10)}, {"NU_EMBARCA_MARINHA", text(10)},
        {"CD_ALDEIA", text(10)}, {"CD_POLOBASE", text(10)}, {"CODIGO_POLO", text(10)}, {"CODIGO_DSEI", text(10)},
        {"COD_ENDCOMPL", text(3)}, {"COD_ORGPARCEIRA", text(3)}, {"TP_SRT", text(1)}, {"TP_MODULO", text(2)},
        {"TP_ESTRUTURA", text(2)}, {"TP_ACOLHIMENTO", text(2)}, {"TP_CONEXAOINTERNET", text(1)},
        {"CO_CRITERIO_LOTACAO", text(1)}, {"TP_CBO_SAUDE", text(1)}, {"TP_IMPORTACAO", text(2)},
        {"TP_INCENTIVO", text(1)}, {"COD_FORMA", text(2)}, {"COD_COMPLEXIDADE", text(2)}, {"TIPO", text(2)},
        {"GESTAO", text(2)}, {"DESTINO", text(30)}, {"NIVEL_DEP", text(1)}, {"PFPJ_IND", text(1)},
        {"SEXO", text(1)}, {"TP_CADASTRO", text(1)}, {"TP_PACTO", text(1)}, {"TP_ENVIA", text(1)},
        {"TP_CIB_ZOG", text(1)}, {"TP_ENVIA_KUVE", text(1)}, {"TP_MAC", text(1)}, {"TP_PLENO_ORIGEM", text(1)},
        {"TP_GESTAO", text(1)}, {"TP_HABILITACAO", text(1)}, {"TP_REGRA", text(1)}, {"TP_INTEGRAPUV", text(1)},
        {"TP_ADESAO", text(1)}, {"TIPODETALHE", text(1)}, {"INTERNACAO", text(1)}, {"AMBULATORIAL", text(1)},
        {"NU_MAC", text(20)}, {"CH_TOTAL", text(3)}, {"NU_CH_AMB_UOM", text(3)},
        {"NU_CRM", text(8)}, {"NUM_AGEN", text(5)}, {"NUM_AGENC", text(5)}, {"NUM_AGENCIA", text(5)},
        {"COD_BANCO", text(3)}, {"CONTA_CC", text(14)}, {"CONTA_CORRENTE", text(14)}, {"BANCO", text(60)},
        {"COD_QORPUV", text(7)}, {"CODQORPUV1", text(7)}, {"CODQORPUV2", text(7)}, {"CODQORPUV3", text(7)},
        {"CODQORPUV4", text(7)}, {"CODQORPUV5", text(7)}, {"REG_SAUDE", text(4)}, {"MICRO_REG", text(6)},
        {"DIST_SANIT", text(4)}, {"DIST_ADMIN", text(4)}, {"REG", text(4)}, {"REGIAO", text(4)},
        {"DISTRITO", text(4)}, {"COD_REGIAO", text(4)}, {"COD_DSAN", text(4)}, {"COD_DADM", text(4)},
        {"COD_MREG", text(6)}, {"PREFIXOMAQ", text(10)}, {"N_MAQUINA", text(10)},
        {"NU_LATITUDE", text(20)}, {"NU_LONGITUDE", text(20)}, {"NU_ARQ_ATUA_VIAWEB", text(10)},
        {"NUM_ALVARA", text(25)}, {"NUMERO", text(10)}, {"NU_LOGRADOURO", text(10)}, {"NU_RESIDENCIA", text(10)},
        {"NU_ACOLHIMENTO", text(10)}, {"NUM_LIVRO", text(8)}, {"NUM_FOLHA", text(4)}, {"NUM_TERMO", text(8)},
        {"NUM_IDENT", text(15)}, {"CTPS_NUMER", text(7)}, {"SERIE", text(5)}, {"TIT_ELEIT", text(13)},
        {"ZONA", text(4)}, {"SECAO", text(4)}, {"PORTARIA", text(60)}, {"NU_PORTARIA", text(100)},
        {"NU_DOC_PORTARIA", text(60)}, {"NUMERO_CONTRATO", text(60)}, {"VEICULO_PUBL", text(60)},
        {"POPULACAO", text(10)}, {"DENSIDADE_DEMOG", text(10)}, {"NU_VERSAO", text(20)},
        {"NU_SERV_PACK", text(60)}, {"TP_CPU", text(60)}, {"TP_CLOCK", text(20)}, {"NU_MEMORIA", text(20)},
        {"NU_HD", text(20)}, {"IN_CD", text(20)}, {"IN_IMPRESSORA", text(20)}, {"TP_REDE", text(60)},
        {"IN_INTERNET", text(20)}, {"NO_COMPUTADOR", text(60)}, {"NO_SIST_OPER", text(100)},
        {"NO_USU_COMP", text(60)}, {"MAQUINA", text(60)}, {"GESTOR_ORIGEM", text(60)},
        {"QTDE_ESTAB", kInteger}, {"QTDE_PROF", kInteger}, {"QTDE_VINC_PROF", kInteger}, {"QTDE_EQUIPES", kInteger},
        {"USUARIO", text(30)}, {"USUARIO_IMP", text(30)}, {"NMUSUARIOEMUSO", text(30)}, {"CO_USUARIO", text(30)},
        {"NO_USUARIO_GEO", text(30)},
        {"NO_TABELA", text(30)}, {"COMP_CHV1", text(31)}, {"COMP_CHV2", text(31)}, {"COMP_CHV3", text(31)},
        {"COMP_CHV4", text(31)}, {"COMP_CHV5", text(31)}, {"COMP_CHV6", text(31)}, {"COMP_CHV7", text(31)},
        {"NOME_MOD", text(10)}, {"CAMPO", text(60)}, {"IDENTIFICA", text(60)}, {"UNIDADE_NO", text(16)},
        {"NM_ARQUIVO_EXP", text(100)}, {"NM_ARQUIVO_IMP", text(100)}, {"DEPARA", text(7)},
        {"DE", text(6)}, {"PARA", text(6)}, {"DE1", text(6)}, {"DE2", text(6)},

        // Free texts.
        {"MENSAGEM", text(100)}, {"DESCRICAO", text(kDescription)},
        {"DS_JUSTIFICATIVA", text(2000)}, {"INFOADICIONAL", text(2000)}, {"DSOP", text(200)},
        {"DETALHE1", text(200)}, {"DETALHE2", text(200)},
        {"R_SOCIAL", text(100)}, {"RAZAO_SOCIAL", text(100)}, {"NOME", text(100)}, {"NO_EMPRESARIAL", text(100)},
        {"NO_RAZAO_SOCIAL_ONG", text(100)}, {"NOMEGESTOR", text(kName)}, {"RESPONSAVEL", text(kName)},
        {"IDENTIFICACAO", text(kName)}, {"ALDEIA", text(kName)}, {"POLO_BASE", text(kName)}, {"DSEI", text(kName)},
        {"SITUACAO", text(kDescription)}, {"DESC_ATRIB", text(kDescription)}, {"DESC_LEITO", text(kDescription)},
        {"LOGRADOURO", text(kAddress)}, {"COMPLEMENT", text(kAddress)}, {"COMPLEMENTO", text(kAddress)},
        {"BAIRRO", text(kAddress)}, {"BAIRRODIST", text(kAddress)}, {"NO_URL", text(kAddress)},
        {"E_MAIL", text(60)}, {"EMAIL", text(60)}, {"EMAIL_GEST", text(60)}, {"NO_EMAIL", text(80)},
        {"TELEFONE", text(40)}, {"FAX", text(40)},
        {"NEURO_RESP", text(kName)}, {"DIRET_RESP", text(kName)}, {"NORETECSO", text(kName)},
        {"IND_ORGEXP", text(2)}, {"FR_ESCOLAR", text(2)},
        {"STAVALIACAOQELVA", text(1)}, {"REGDIRETORCLINICO", text(20)}, {"TPOP", text(10)},
        {"CO_AMBULATORIAL", text(1)}, {"CO_AMBULATORIAL_PUV", text(1)}, {"CO_HOSPITALAR", text(1)},
        {"CO_HOSPITALAR_PUV", text(1)},
    };
    return rules;
}

bool startsWith(const QString& name, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (name.startsWith(QLatin1String(p))) return true;
    return false;
}

bool familyRule(const QString& n, Rule& rule) {
    // Competences "YYYYMM".
    if (startsWith(n, {"CMPT_", "CMTP_", "CD_COMP_", "COMPETENCIA"})) return rule = text(6), true;
    // Dates: every DT..., DATA_... column not listed above.
    if (startsWith(n, {"DT", "DATA_"}) || n == "VIGENCIA_INICIAL" || n == "VIGENCIA_FINAL") return rule = kDate, true;
    // Keys of establishments and professionals, CPF, CNPJ, KUVE, municipality.
    if (n.contains("UNIDADE_ID")) return rule = text(31), true;
    if (n.contains("PROF_ID") || startsWith(n, {"CO_PROFISSIONAL_PUV", "CO_PROF_PUV"})) return rule = text(16), true;
    if (n.contains("CNPJ")) return rule = text(14), true;
    if (n.contains("CPF")) return rule = text(11), true;
    if (n.contains("KUVE")) return rule = text(7), true;
    if (startsWith(n, {"COD_MUN", "CO_MUN", "CODMUNGEST", "IBGE_MUNICIPIO"})) return rule = text(6), true;
    if (n.contains("CBO")) return rule = text(6), true;
    // One-character marks: statuses, flags, yes/no indicators.
    if (startsWith(n, {"STATUS", "FL_", "ST_", "D_", "IND", "TP_POP_ASSIST_", "TP_PUV_NAO_PUV", "TP_PRECEPTOR",
                       "TP_RESIDENTE", "FILT", "ABRAND", "DEIONIZ", "MOSMOREV", "OUTROS", "FR_"}))
        return rule = text(1), true;
    // Quantities.
    if (startsWith(n, {"QTDE_", "QT_"})) return rule = kInteger, true;
    // Telephones and area codes.
    if (startsWith(n, {"NU_TELEFONE", "NU_FAX"})) return rule = text(40), true;
    if (n.contains("DDD")) return rule = text(3), true;
    // Descriptions and names.
    if (startsWith(n, {"DS_", "DESC"})) return rule = text(kDescription), true;
    if (startsWith(n, {"NO_", "NM_", "NOME", "NOM"})) return rule = text(kName), true;
    return false;
}

}  // namespace

bool ruleType(const QString& name, ColumnType& type, int& length) {
    Rule rule{};
    auto it = exactRules().constFind(name);
    if (it != exactRules().constEnd())
        rule = *it;
    else if (!familyRule(name, rule))
        return false;
    type = rule.type;
    length = rule.length;
    return true;
}

}  // namespace schema::defs
