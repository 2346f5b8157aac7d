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
    TAtendimentoPrestado d;
    d.codatprest = item.codatprest;
    d.dsAtPrest = item.dsAtPrest;
    d.cod_conven = item.cod_conven;
    d.dsConvenio = item.dsConvenio;
    d.usuario = item.usuario;
    d.lInfoBd = item.lInfoBd;
    return preencheGrade(grade, d, atualiza, false);
}

bool TDmSimplificado::InsereEquipamento(const TEquipamento& item, GridRows<TEquipamento>& grade, bool atualiza)
{
    TEquipamento d;
    d.cod_equip = item.cod_equip;
    d.qtde_exist = item.qtde_exist;
    d.qtde_uso = item.qtde_uso;
    d.ind_puv = item.ind_puv;
    d.codTpEquip = item.codTpEquip;
    d.dsEquipamento = item.dsEquipamento;
    d.dsTpEquipamento = item.dsTpEquipamento;
    d.usuario = item.usuario;
    return preencheGrade(grade, d, atualiza, false);
}

bool TDmSimplificado::InsereInstalacaoFisica(const TInstFisAssist& item, GridRows<TInstFisAssist>& grade,
                                             bool atualiza)
{
    TInstFisAssist d;
    d.cod_instal = item.cod_instal;
    d.codSubTipo = item.codSubTipo;
    d.descricao = item.descricao;
    d.ind_tpinst = item.ind_tpinst;
    d.qtde_inst = item.qtde_inst;
    d.num_leitos = item.num_leitos;
    d.usuario = item.usuario;
    d.DsTpInst = item.DsTpInst;
    d.DsSubTp = item.DsSubTp;
    return preencheGrade(grade, d, atualiza, false);
}

bool TDmSimplificado::InsereGestao(const TGestao& item, GridRows<TGestao>& grade, bool atualiza)
{
    TGestao d;
    d.cod_prog = item.cod_prog;
    d.dsProg = item.dsProg;
    d.tpAmbHosp = item.tpAmbHosp;
    d.ind_estmun = item.ind_estmun;
    d.usuario = item.usuario;
    d.lInfoBd = item.lInfoBd;
    return preencheGrade(grade, d, atualiza, false);
}

bool TDmSimplificado::InsereRejeito(const TRejeito& item, GridRows<TRejeito>& grade, bool atualiza)
{
    TRejeito d;
    d.codrejeito = item.codrejeito;
    d.dsRejeito = item.dsRejeito;
    d.usuario = item.usuario;
    return preencheGrade(grade, d, atualiza, false);
}

bool TDmSimplificado::InsereServicoEspecializado(const TSrvEspecializado& item,
                                                 GridRows<TSrvEspecializado>& grade, bool atualiza)
{
    TSrvEspecializado d;
    d.codservico = item.codservico;
    d.cod_caract = item.cod_caract;
    d.dsServico = item.dsServico.trimmed();
    d.d_amb = item.d_amb;
    d.d_ambpuv = item.d_ambpuv;
    d.d_hosp = item.d_hosp;
    d.d_hosppuv = item.d_hosppuv;
    d.cod_class = item.cod_class;
    d.cnpjcpf = item.cnpjcpf;
    d.dsClass = item.dsClass;
    d.usuario = item.usuario;
    d.lInfoBd = item.lInfoBd;
    return preencheGrade(grade, d, atualiza, true);
}
