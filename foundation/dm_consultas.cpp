// TdmConsultas: creation, manager identity, competence and version reads,
// SQL fragments, users list and the base-file check.
#include "foundation/dm_consultas.h"

#include "foundation/cipher.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/types/usuario.h"
#include "foundation/user_messages.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/sys/file_lookup.h"

#include <QFileInfo>

namespace {

// Trimming lets callers compare codes such as "1" directly even when the column is padded with
// blanks.
QString texto(const db::Query& q, const char* coluna)
{
    return q.value(QString::fromLatin1(coluna)).toString().trimmed();
}

}  // namespace

// Only a reference is kept, so dmMain must outlive this object.
TdmConsultas::TdmConsultas(TdmMain& dmMain) : m_dm(dmMain) {}

// Defined here because the header only forward-declares db::Query, and destroying the unique_ptr
// members needs the complete type.
TdmConsultas::~TdmConsultas() = default;

// Only a database error asks for the program to end. A MORVGEST without rows still answers true,
// with a blank identity in the cache.
bool TdmConsultas::DataModuleCreate()
{
    TGestor gestor;
    if (LeGestor(gestor))
        return true;
    m_terminacaoSolicitada = true;
    return false;
}

db::Transaction& TdmConsultas::transacaoConsultas() const
{
    return m_dm.TransacaoConsultasMoveis();
}

// ---- manager identity ---------------------------------------------------------

bool TdmConsultas::LeGestor(TGestor& gestor)
{
    // The cache is cleared before the read, so a failed read or an empty table cannot leave the
    // previous manager in it. The history triple is carried over for those two cases; a row that
    // is read replaces the whole record.
    const TGestor anterior = m_gestor;
    m_gestor = TGestor{};
    m_gestor.cmpt_ini = anterior.cmpt_ini;
    m_gestor.cmpt_fim = anterior.cmpt_fim;
    m_gestor.dt_hist = anterior.dt_hist;
    m_gestor.competencia_inicial = LeCompetencia(false);
    bool ok = true;
    try {
        m_dm.TransacaoConsulta(true);
        db::Query q(transacaoConsultas());
        q.prepare("select * from morvgest");
        q.execute();
        if (q.next()) {
            TGestor lido;
            LeRegistroGestor(q, true, lido);
            m_gestor = lido;
        }
        q.close();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - LeGestor - 001 - " + e.message());
        ok = false;
    }
    // Reached on success and on failure alike, after the query has left its scope, so no statement
    // is still open when the transaction ends.
    m_dm.TransacaoConsulta(false);
    gestor = m_gestor;
    return ok;
}

void TdmConsultas::LeRegistroGestor(const db::Query& q, bool comResponsavel, TGestor& gestor)
{
    // Columns are gathered in a local record and handed over at the end, so an exception part way
    // leaves the caller's record untouched.
    TGestor g;
    g.sigla_est = texto(q, "sigla_est");
    g.cod_mun = texto(q, "cod_mun");
    g.regiao = texto(q, "regiao");
    g.distrito = texto(q, "distrito");
    g.cnpjqorpuv = texto(q, "cnpjqorpuv");
    g.nomegestor = texto(q, "nomegestor");
    g.logradouro = texto(q, "logradouro");
    g.complement = texto(q, "complement");
    g.numero = texto(q, "numero");
    g.bairro = texto(q, "bairro");
    g.cep = texto(q, "cep");
    g.telefone = texto(q, "telefone");
    g.fax = texto(q, "fax");
    g.email = texto(q, "email");
    g.indgestor = texto(q, "indgestor");
    g.indcadastr = texto(q, "indcadastr");
    g.email_gest = texto(q, "email_gest");
    g.indexporta = texto(q, "indexporta");
    g.n_maquina = texto(q, "n_maquina");
    g.prefixomaq = texto(q, "prefixomaq");
    g.indtipocad = texto(q, "indtipocad");
    g.fl_envia_direto = "N";
    // The history triple exists only in the history database's copy.
    if (!m_dm.RetornaCompetenciaHist().isEmpty() && q.columnIndex("cmpt_ini") >= 0) {
        g.cmpt_ini = texto(q, "cmpt_ini");
        g.cmpt_fim = texto(q, "cmpt_fim");
        g.dt_hist = texto(q, "dt_hist");
    }
    // Direct sending requires indcadastr "1". Levels 1, 7 and 8 then qualify by themselves, while
    // 0 and 3 also need the municipality's own flag, and other levels stay "N". If that lookup
    // fails it answers empty, which also leaves "N".
    if (g.indcadastr == "1") {
        if (g.indgestor == "1" || g.indgestor == "7" || g.indgestor == "8")
            g.fl_envia_direto = "S";
        else if ((g.indgestor == "0" || g.indgestor == "3") && BuscaTpEnviaMun(g.cod_mun) == "S")
            g.fl_envia_direto = "S";
    }
    if (comResponsavel) {
        g.responsavel = texto(q, "responsavel");
        g.ds_indgestor = NomeNivelGestor(g.indgestor);
    }
    gestor = g;
}

// A database error answers an empty text, which the caller can tell from an empty stored level
// only through the log.
QString TdmConsultas::LeIndGestor()
{
    try {
        return db::Query::scalar(m_dm.ibtConsultas(), "select indgestor from morvgest").toString();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - LeIndGestor - 001 - " + e.message());
        return {};
    }
}

QString TdmConsultas::LeCodMunGestor()
{
    try {
        return db::Query::scalar(m_dm.ibtConsultas(), "select cod_mun from morvgest").toString();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - LeCodMunGestor - 001 - " + e.message());
        return {};
    }
}

QString TdmConsultas::NomeNivelGestor(const QString& nivel)
{
    static const QHash<QString, QString> nomes = {
        {"0", QStringLiteral("Secretaria Mun P. Gestão")},
        {"1", QStringLiteral("Secretaria Estadual")},
        {"2", QStringLiteral("Região de Saúde")},
        {"3", QStringLiteral("Secretaria Municipal")},
        {"4", QStringLiteral("Módulo Assistencial")},
        {"5", QStringLiteral("Distrito Sanitário")},
        {"7", QStringLiteral("Secretaria Municipal Pleno")},
        {"8", QStringLiteral("Capital")},
        {"9", QStringLiteral("Microrregião")},
        {"E", QStringLiteral("Estabelecimento")},
    };
    // A code without an entry, such as "6", gives an empty name rather than an error.
    return nomes.value(nivel);
}

namespace {

// One column of the municipality row (NMORV005), trimmed and upper-cased;
// empty when no municipality has that code. Logged under the caller's name.
QString campoMunicipio(TdmMain& dm, const char* coluna, const QString& codMun, const char* rotina)
{
    try {
        // A column name cannot be a bound parameter, so it is pasted into the statement; callers
        // must pass a fixed literal there, never input. The municipality code is bound.
        const db::Value v = db::Query::scalar(
            dm.ibtConsultas(), QStringLiteral("select %1 from nmorv005 where cod_mun = ?").arg(QLatin1String(coluna)),
            {codMun});
        return v.toString().trimmed().toUpper();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - %1 - 001 - ").arg(QLatin1String(rotina)) + e.message());
        return {};
    }
}

}  // namespace

QString TdmConsultas::BuscaTpEnviaMun(const QString& codMun)
{
    return campoMunicipio(m_dm, "tp_envia_kuve", codMun, "BuscaTpEnviaMun");
}

QString TdmConsultas::BuscaTpPactoMun(const QString& codMun)
{
    return campoMunicipio(m_dm, "tp_pacto", codMun, "BuscaTpPactoMun");
}

bool TdmConsultas::BuscaTpPlenoOrigemMun(const QString& codMun)
{
    // The stored flag compares as written (trimmed), not upper-cased.
    try {
        const db::Value v = db::Query::scalar(
            m_dm.ibtConsultas(), "select tp_pleno_origem from nmorv005 where cod_mun = ?", {codMun});
        // A lower-case "s" answers false here, unlike the flags read through campoMunicipio. A
        // database error answers false as well.
        return v.toString().trimmed() == "S";
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - BuscaTpPlenoOrigemMun - 001 - " + e.message());
        return false;
    }
}

// ---- competence and version ----------------------------------------------------

QString TdmConsultas::LeCompetencia(bool mesAno)
{
    QString resultado;
    try {
        db::Query q(transacaoConsultas());
        // Competences are YYYYMM texts, whose descending order is also newest first, so the first
        // row is the latest one whether or not its dt_geracao is filled.
        q.prepare("select competencia, dt_geracao  from kuvehist order by 1 desc");
        q.execute();
        if (q.next()) {
            const QString c = q.value(0).toString().trimmed();
            // The positions rely on six characters: "201412" becomes "12/2014". Without a row the
            // result stays empty, with no slash.
            resultado = mesAno ? c.mid(4, 2) + "/" + c.left(4) : c;
        }
        q.close();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - LeCompetencia - 001 " + e.message());
    }
    return resultado;
}

// The open competence is the one whose dt_geracao is null. The select has no order, so it relies
// on there being at most one. Pass false for reiniciarTransacao when the caller is still reading
// within the transaction, since a restart would end that read.
QString TdmConsultas::LeCompetenciaAberta(bool reiniciarTransacao)
{
    QString resultado;
    if (reiniciarTransacao)
        m_dm.TransacaoConsulta(true);
    try {
        resultado = db::Query::scalar(m_dm.ibtConsultas(),
                                      "select competencia  from kuvehist where dt_geracao is null")
                        .toString()
                        .trimmed();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - LeCompetenciaAberta - 001 - " + e.message());
    }
    if (reiniciarTransacao)
        m_dm.TransacaoConsulta(false);
    return resultado;
}

bool TdmConsultas::LeVersaoBase(QString& versao)
{
    versao.clear();
    m_dm.TransacaoConsulta(true);
    try {
        versao = db::Query::scalar(transacaoConsultas(), "select versao from cmorv000").toString().trimmed();
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - LeVersaoBase - 001 - " + e.message());
        m_dm.TransacaoConsulta(false);
        return false;
    }
    // The answer is that of ending the transaction, so false can come back with versao already
    // filled.
    return m_dm.TransacaoConsulta(false);
}

QString TdmConsultas::LeDataVersao()
{
    QString data;
    m_dm.TransacaoConsulta(true);
    try {
        const QString cifrado =
            db::Query::scalar(m_dm.ibtConsultas(), "select dt_versao from cmorv000").toString().trimmed();
        data = Decripta(cifrado);
    } catch (const db::DbError&) {
        // Unlike the other reads, a failure here is not logged; the empty text is its only sign.
        data.clear();
    }
    m_dm.TransacaoConsulta(false);
    return data;
}

// ---- SQL fragments ------------------------------------------------------------

QString TdmConsultas::FiltroCompetencia(int variante) const
{
    // With no history competence the fragment is empty and the statement reads without any
    // competence limits. VinculaFiltroCompetencia makes the same test, and the two must stay in
    // step, or a parameter would be left unbound or bound without being in the text.
    if (m_dm.RetornaCompetenciaHist().isEmpty())
        return {};
    // A row version applies when cmpt_ini <= competence <= cmpt_fim, compared as YYYYMM. For
    // 201412, a version from 201401 to 201506 is kept and one starting at 201501 is not. Each
    // piece begins with " and", so the statement must already have a where clause.
    auto ini = [](char a) { return QStringLiteral(" and %1.cmpt_ini <= :cmpt_hist").arg(QLatin1Char(a)); };
    auto fim = [](char a) { return QStringLiteral(" and %1.cmpt_fim >= :cmpt_hist").arg(QLatin1Char(a)); };
    // The variant names the table aliases to restrict: 1 is a, 2 is a and b, 3 is a and c, 4 is a
    // and d, 5 is b alone, 6 is a, b and c, 7 adds f to those. The caller's statement must use
    // these very letters.
    switch (variante) {
    case 1: return ini('a') + fim('a');
    case 2: return ini('a') + ini('b') + fim('a') + fim('b');
    case 3: return ini('a') + ini('c') + fim('a') + fim('c');
    case 4: return ini('a') + ini('d') + fim('a') + fim('d');
    case 5: return ini('b') + fim('b');
    case 6: return ini('a') + ini('b') + fim('a') + fim('b') + ini('c') + fim('c');
    case 7: return ini('a') + ini('b') + fim('a') + fim('b') + ini('c') + fim('c') + ini('f') + fim('f');
    default: return {};
    }
}

void TdmConsultas::VinculaFiltroCompetencia(db::Query& query) const
{
    const QString c = m_dm.RetornaCompetenciaHist();
    if (!c.isEmpty())
        query.bind("cmpt_hist", c);
}

QString TdmConsultas::FiltroTiposEquipe()
{
    // The column is unqualified, so the statement may have only one table with a tp_equipe.
    return "   and tp_equipe in ( '01','02','03','04','10','11','12','13','39','14','15','16','17','18','19',"
           "'20','21','22','23','24','25','26','27','28','29','30','31','32','33','34','35','36','37','38',"
           "'40','41','42','43','44','46','47')";
}

// Not merely the aliased form of FiltroTiposEquipe: this list is shorter, without 04, 10, 11, 22,
// 23, 36, 37, 38, 43, 44, 46 and 47. Swapping one for the other changes which teams are counted.
QString TdmConsultas::FiltroTiposEquipeA()
{
    return " and a.tp_equipe in ( '01','02','03','12','13','39','14','15','16','17','18','19','20','21',"
           "'24','25','26','27','28','29','30','31','32','33','34','35','40','41','42')";
}

// ---- users and establishments ------------------------------------------------

int TdmConsultas::AbreUsuarios()
{
    // The list of an earlier call is released before the transaction it reads in is restarted.
    m_usuarios.reset();
    if (!m_dm.TransacaoConsulta(true))
        return 0;
    try {
        const int n = db::Query::scalar(transacaoConsultas(), "select count(*) as qtd from usuarios").toInt();
        if (n > 0) {
            // The query is left standing on its first row, so a non-null m_usuarios means that a
            // row is waiting; LeUsuario depends on this.
            m_usuarios = std::make_unique<db::Query>(transacaoConsultas());
            m_usuarios->prepare("select * from usuarios");
            m_usuarios->execute();
            if (!m_usuarios->next())
                m_usuarios.reset();
        }
        // The transaction stays open on purpose of the list: LeUsuario goes on reading in it, so
        // restarting it before the last user would cut the list short.
        return n;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - AbreUsuarios - 001 - " + e.message());
        m_usuarios.reset();
        // Zero therefore means either an empty table or a failed read, the latter with a log
        // entry.
        return 0;
    }
}

bool TdmConsultas::LeUsuario(TUsuario& usuario)
{
    usuario = TUsuario{};
    if (!m_usuarios)
        return false;
    try {
        // The values must be copied before next() below, which moves the query off this row.
        usuario.a = m_usuarios->value("a").toString();
        usuario.b = m_usuarios->value("b").toString();
        usuario.c = m_usuarios->value("c").toString();
        // The query moves ahead now, and is dropped after the last row. With two users, the first
        // two calls answer true and the third false.
        if (!m_usuarios->next())
            m_usuarios.reset();
        // The function codes come from a second query in the same transaction; a user with an
        // empty key gets an empty list without one.
        if (!usuario.a.isEmpty()) {
            db::Query q(transacaoConsultas());
            q.prepare("select b  from AcessosUsuario where a = ?");
            q.bind(0, usuario.a);
            q.execute();
            while (q.next())
                usuario.acessos << q.value(0).toString();
        }
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - LeUsuario - 001 - " + e.message());
        // Dropping the list on an error makes the following calls answer false, so a loop over the
        // users ends. The record may be partly filled by then.
        m_usuarios.reset();
        return false;
    }
}

bool TdmConsultas::NenhumEstabelecimento()
{
    try {
        return db::Query::scalar(m_dm.ibtConsultas(), " select count(*) as qtd from lmorv004 ").toInt() == 0;
    } catch (const db::DbError& e) {
        GravaLogErro("uDmConsultas - NenhumEstabelecimento - 001 - " + e.message());
        // A failed count answers false, so an unreadable table is not mistaken for an empty
        // register.
        return false;
    }
}

// ---- start-up check ---------------------------------------------------------------

namespace {

// What the message of a missing file adds to the sentence: the folder that
// was searched and, for a database, the settings that chose it, so that a
// workstation whose GKUVE.INI does not name its server yet is told where to
// look rather than only to reinstall.
QString origemDoArquivo(const QString& pasta, const QString& pastaBancos, bool banco)
{
    // The settings file's name is appended directly, so pasta must end with a slash;
    // VerificaArquivosBase adds a missing one.
    const QString ini = pasta + QLatin1String(kArquivoConfiguracoes);
    if (!banco)
        return QStringLiteral("\rPasta procurada: %1 (a pasta do programa).").arg(pasta);
    IniFile arquivo;
    QString informada;
    // If the settings file cannot be loaded, informada stays empty and the message reports the key
    // as absent or blank.
    if (arquivo.load(ini))
        informada = arquivo.value(QStringLiteral("PastaBD"), QStringLiteral("Pasta")).trimmed();
    const QString chavePasta = informada.isEmpty()
                                   ? QStringLiteral("[PastaBD] Pasta ausente ou vazia (a pasta do programa)")
                                   : QStringLiteral("[PastaBD] Pasta=%1").arg(informada);
    // The text can name localhost outright because databases are checked only when pastaBancos is
    // given, which means they are on this computer.
    return QStringLiteral("\rPasta procurada: %1, escolhida em %2 por [Servidor] Maquina=localhost (os bancos de "
                          "dados neste computador) e %3.\rNuma estação ligada a um servidor, essas chaves devem "
                          "indicar o servidor e a pasta dos bancos de dados nele.")
        .arg(pastaBancos, ini, chavePasta);
}

}  // namespace

bool TdmConsultas::VerificaArquivosBase(const QString& pasta, const QString& pastaBancos)
{
    struct Arquivo {
        const char* nome;
        // Chooses both the folder to search and which explanation origemDoArquivo adds to the
        // message.
        bool banco;
        const char* mensagem;
    };
    // The order counts, because the check stops at the first missing file. The settings file comes
    // first, so it has been found by the time a database message quotes its keys.
    static const Arquivo arquivos[] = {
        {"GKUVE.INI", false,
         "ATENÇÃO : Arquivo de configuração \"GKUVE.INI\" não encontrado no diretório KUVE. Reinstale a versão."},
        {"KUVE.GDB", true, "ATENÇÃO : Arquivo \"KUVE.GDB\" não encontrado no diretório KUVE. Reinstale a versão."},
        {"KUVEH.GDB", true, "ATENÇÃO : Arquivo \"KUVEH.GDB\" não encontrado no diretório KUVE. Reinstale a versão."},
        {"CEP.GDB", true, "ATENÇÃO : Arquivo \"CEP.GDB\" não encontrado no diretório KUVE. Reinstale a versão."},
    };
    const QString programa = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
    // Found without regard to case, as the connection opens them.
    for (const Arquivo& a : arquivos) {
        // With the databases on a server there is no local folder to look in, so just the settings
        // file is checked.
        if (a.banco && pastaBancos.isEmpty())
            continue;
        const QString onde = a.banco ? pastaBancos : pasta;
        if (!QFileInfo::exists(sys::findFileNoCase(onde, QString::fromLatin1(a.nome)))) {
            userMessages().mensagemSimples(QString::fromUtf8(a.mensagem) +
                                           origemDoArquivo(programa, pastaBancos, a.banco));
            return false;
        }
    }
    return true;
}
