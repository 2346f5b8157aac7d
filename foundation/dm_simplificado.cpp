// TDmSimplificado: first-run rows, defaults of a new establishment, single
// statements, the last-use date and the grid rows of the establishment form.
#include "foundation/dm_simplificado.h"

#include "foundation/cipher.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/user_messages.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QFileInfo>

#include <initializer_list>

namespace {

// The running executable's file name.
QString programaEmExecucao()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

// Fills the first row whose code is empty (insert) or the checked rows
// (update; all of them with `todas`, else the first), keeping only `dados`.
template <class T>
bool preencheGrade(GridRows<T>& grade, const T& dados, bool atualiza, bool todas)
{
    if (!grade.ready())
        return false;
    if (!atualiza) {
        grade.appendRow();
        for (int i = 0; i < grade.rowCount(); ++i) {
            if (grade.codeEmpty(i)) {
                grade.fill(i, dados);
                if (!todas)
                    break;
            }
        }
        return true;
    }
    grade.beginUpdate();
    for (int i = 0; i < grade.rowCount(); ++i) {
        if (grade.checked(i)) {
            grade.fill(i, dados);
            grade.uncheck(i);
            if (!todas)
                break;
        }
    }
    grade.endUpdate();
    return true;
}

// A sub-record holding only the values a grid shows: the named texts and
// flags of `item`.
template <class T>
T valoresDaGrade(const T& item, std::initializer_list<const char*> nomes)
{
    T dados;
    const fields::Table& t = fields::tableOf<T>();
    for (const char* nome : nomes) {
        const fields::Field* f = t.find(nome);
        Q_ASSERT(f);
        if (f->kind == fields::Kind::Boolean)
            f->boolean(static_cast<void*>(&dados)) = f->boolean(static_cast<const void*>(&item));
        else
            f->text(static_cast<void*>(&dados)) = f->text(static_cast<const void*>(&item));
    }
    return dados;
}

}  // namespace

TDmSimplificado::TDmSimplificado(TdmMain& dmMain) : m_dm(dmMain) {}

void TDmSimplificado::DataModuleCreate(const QString& nomePrograma)
{
    // The register program itself gets its manager row from the manager
    // wizard; only other programs of the installation prepare it here.
    const QString programa = nomePrograma.isEmpty() ? programaEmExecucao() : nomePrograma;
    if (programa == QLatin1String("gkuve"))
        return;
    QString usuario;
    if (!m_dm.IniciaTransacao(usuario)) {
        userMessages().mensagemSimples("Erro ao tentar gravar na TABELA MORVGEST - " + m_dm.UltimoErroTransacao());
        return;
    }
    bool ok = true;
    try {
        db::Transaction& t = m_dm.ibtUpdates();
        if (db::Query::scalar(t, "select count(*) from morvgest").toInt64() == 0) {
            db::Query::exec(t, "insert into morvgest (cod_mun, nomegestor, indgestor) values (?, ?, ?)",
                            {"999999", "SIMPLIFICADO", "2"});
            db::Query::exec(t, "update cmorv000 set versao = ?, versao_ant = ?, dt_versao = ?",
                            {"3.0.40", "3.0.30", "22/08/2014"});
        }
    } catch (const db::DbError& e) {
        ok = false;
        userMessages().mensagemSimples("Erro ao tentar gravar na TABELA MORVGEST - " + e.message());
    }
    // A failed first-run write leaves nothing half done.
    try {
        m_dm.FinalizaTransacao(ok);
    } catch (const db::DbError& e) {
        userMessages().mensagemSimples("Erro ao tentar gravar na TABELA MORVGEST - " + e.message());
    }
}

void TDmSimplificado::NovoEstabelecimento()
{
    TEstabelecimento& e = m_estabelecimento;
    e.num_alvara.clear();
    e.data_exped.clear();
    e.ind_orgexp.clear();
    e.cod_turnat.clear();
    e.codnivhier.clear();
    e.StAvaliacaoQelva.clear();
    e.DtAvaliacaoQelva.clear();
    e.atendimentos.clear();
    e.gestoes.clear();
    e.inst_fisicas.clear();
    e.srv_especializados.clear();
    e.equipamentos.clear();
    e.rejeitos.clear();
    e.tp_unid_id = QStringLiteral("22");
    e.cod_esfadm = QStringLiteral("04");
    e.cod_ativ = QStringLiteral("04");
    e.cod_natorg = QStringLiteral("07");
}

bool TDmSimplificado::ExecutaSQL(const QString& sql, const QList<db::Value>& parametros)
{
    try {
        db::Transaction t(m_dm.ibDbMain());
        t.start();
        db::Query::exec(t, sql, parametros);
        t.commit();
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro("UDmSimplificado - ExecutaSQL - 001 - " + e.message());
        return false;
    }
}

QString TDmSimplificado::DataUltimaAtualizacao()
{
    QString data;
    if (!m_dm.TransacaoConsulta(true))
        return data;
    try {
        const QString cifrada =
            db::Query::scalar(m_dm.ibtConsultas(), "select dt_ultima_atu_sist from cmorv000").toString().trimmed();
        QString erro;
        data = Decripta(cifrada, &erro);
        if (!erro.isEmpty())
            data.clear();
    } catch (const db::DbError& e) {
        GravaLogErro("UDmSimplificado - DataUltimaAtualizacao - 001 - " + e.message());
        data.clear();
    }
    m_dm.TransacaoConsulta(false);
    return data;
}

bool TDmSimplificado::InsereAtendimentoPrestado(const TAtendimentoPrestado& item,
                                                GridRows<TAtendimentoPrestado>& grade, bool atualiza)
{
    return preencheGrade(
        grade, valoresDaGrade(item, {"codatprest", "dsAtPrest", "cod_conven", "dsConvenio", "usuario", "lInfoBd"}),
        atualiza, false);
}

bool TDmSimplificado::InsereEquipamento(const TEquipamento& item, GridRows<TEquipamento>& grade, bool atualiza)
{
    return preencheGrade(grade,
                         valoresDaGrade(item, {"cod_equip", "qtde_exist", "qtde_uso", "ind_puv", "codTpEquip",
                                               "dsEquipamento", "dsTpEquipamento", "usuario"}),
                         atualiza, false);
}

bool TDmSimplificado::InsereInstalacaoFisica(const TInstFisAssist& item, GridRows<TInstFisAssist>& grade,
                                             bool atualiza)
{
    return preencheGrade(grade,
                         valoresDaGrade(item, {"cod_instal", "codSubTipo", "descricao", "ind_tpinst", "qtde_inst",
                                               "num_leitos", "usuario", "DsTpInst", "DsSubTp"}),
                         atualiza, false);
}

bool TDmSimplificado::InsereGestao(const TGestao& item, GridRows<TGestao>& grade, bool atualiza)
{
    return preencheGrade(
        grade, valoresDaGrade(item, {"cod_prog", "dsProg", "tpAmbHosp", "ind_estmun", "usuario", "lInfoBd"}),
        atualiza, false);
}

bool TDmSimplificado::InsereRejeito(const TRejeito& item, GridRows<TRejeito>& grade, bool atualiza)
{
    return preencheGrade(grade, valoresDaGrade(item, {"codrejeito", "dsRejeito", "usuario"}), atualiza, false);
}

// A specialised service fills every empty or checked row.
bool TDmSimplificado::InsereServicoEspecializado(const TSrvEspecializado& item,
                                                 GridRows<TSrvEspecializado>& grade, bool atualiza)
{
    TSrvEspecializado d = valoresDaGrade(
        item, {"codservico", "cod_caract", "dsServico", "d_amb", "d_ambpuv", "d_hosp", "d_hosppuv", "cod_class",
               "cnpjcpf", "dsClass", "usuario", "lInfoBd"});
    d.dsServico = d.dsServico.trimmed();
    return preencheGrade(grade, d, atualiza, true);
}
