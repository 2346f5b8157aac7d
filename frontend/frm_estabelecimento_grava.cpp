// The establishment form's commands that write or hand on the establishment:
// building the record, saving, deleting, cancelling, the consistency run,
// the printed sheet, the export and the run markers of LOGCONSIST.
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/program_version.h"
#include "foundation/types/field_table.h"
#include "foundation/types/gestor.h"
#include "frontend/frm_estabelecimento.h"
#include "frontend/radio_grupo.h"
#include "frontend/save_failure.h"
#include "movement/pasta_exportacao.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/stored_text.h"
#include "movement/dm_mov.h"
#include "records/dm_cadastros.h"
#include "ui_frm_estabelecimento_identificacao.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <stdexcept>
#include <tuple>

namespace {

// A grid's rows as the list's elements: each row's element as loaded (or an
// empty one for a row added since), with the named fields the grid edits
// laid over it. A grid that does not stand for the held record's list
// (emptied and not filled from it again) leaves the list as it was.
template <class T>
bool listaDaGrade(QList<T>& lista, const GradeSubLista<T>& grade, std::initializer_list<const char*> campos)
{
    // The false result also tells the caller that the list was left alone, so MontaRegistro stamps
    // the user on the specialised services only when their list was rebuilt from the grid.
    if (!grade.doRegistro())
        return false;
    const fields::Table& tabela = fields::tableOf<T>();
    // Rows are gathered apart and assigned at the end, so an exception halfway leaves the caller's
    // list as it was. A grid that stands for the record but has no rows gives an empty list, which
    // is how removing the last row reaches the record.
    QList<T> linhas;
    grade.paraCada([&](const ItemGrade<T>& linha) {
        T e = linha.origem.value_or(T{});
        for (const char* nome : campos) {
            const fields::Field* f = tabela.find(nome);
            // A name missing from the field table is a mistake in the calls below, not in the
            // data. MontaRegistro turns the exception into a false result, so the save is refused
            // instead of going on without that column.
            if (!f)
                throw std::logic_error(nome);
            // The table works on untyped pointers, so both must point to the very T whose table
            // was fetched. The mutable form of text gives the place to write in the element, the
            // const form reads the grid's value.
            f->text(static_cast<void*>(&e)) = f->text(static_cast<const void*>(&linha.valores));
        }
        linhas << e;
    });
    lista = linhas;
    return true;
}

// After a save every row stands for a stored element.
template <class T>
void marcaGravados(GradeSubLista<T>& grade, const QList<T>& lista)
{
    // Rows and elements are paired by position, which holds because listaDaGrade builds the list
    // in row order. The loop stops at the shorter of the two: 3 rows against 2 elements mark rows
    // 0 and 1 only.
    for (int r = 0; r < grade.rowCount() && r < lista.size(); ++r) {
        T e = lista.at(r);
        e.lInfoBd = true;
        // The next listaDaGrade starts from this element, so a row added before the save keeps its
        // stored fields and its lInfoBd mark instead of starting again from an empty element.
        grade.item(r)->origem = e;
    }
}

QString textoData(const QLineEdit* e)
{
    // The masked date edit reads "//" when empty.
    const QString t = e->text();
    // Only the test drops the slashes; the result keeps them. "  /  /    " leaves blanks and gives
    // a null string, while "01/02/2020" comes back unchanged, and so does a partly typed date.
    return QString(t).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : t;
}

}  // namespace

bool TFrmEstabelecimento::MontaRegistro()
{
    TEstabelecimento& held = m_mod.simplificado.Estabelecimento();
    // The base is the establishment as loaded, so that every list and field
    // the pages do not show is written back as it was; a new establishment
    // starts from the cleared record with the edition's defaults.
    TEstabelecimento e;
    if (m_carregado) {
        e = *m_carregado;
    } else {
        e = held;
        LimpaEstabelecimento(e, true);
        // NovoEstabelecimento takes no argument and works on the module's own record, so the
        // cleared copy is put there first and read back once the defaults are in.
        held = e;
        m_mod.simplificado.NovoEstabelecimento();
        e = held;
    }
    Ui::PaginaIdentificacao& u = *m_ui;

    e.statusmov = QStringLiteral("1");
    e.unidade_id = m_idAtual;
    e.kuve = ui::TextoGuardado(u.edtNoKuve);
    e.codmungest = ui::TextoGuardado(u.edtCdMun);
    // The state is looked up from the municipality code just read from the page, so this line must
    // follow the one that sets codmungest.
    e.sigestgest = m_mod.consultas.BuscaUFMunicipio(e.codmungest);
    e.r_social = ui::TextoGuardado(u.edtRazaoSocial);
    e.nome_fanta = ui::TextoGuardado(u.edtNomeFantasia);
    e.logradouro = ui::TextoGuardado(u.edtLogradouro);
    e.numero = ui::TextoGuardado(u.edtNoLogradouro);
    e.complement = ui::TextoGuardado(u.edtComplemento);
    e.bairro = ui::TextoGuardado(u.edtBairro);
    e.cod_cep = ui::TextoGuardado(u.edtCep);
    e.telefone = ui::TextoGuardado(u.edtTelefone);
    e.fax = ui::TextoGuardado(u.edtFax);
    e.e_mail = ui::TextoGuardado(u.edtEmail);
    // Date and time in the record's fixed layout, whatever the locale.
    const QDateTime agora = QDateTime::currentDateTime();
    e.dt_validacao = agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    e.data_atu = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    e.usuario = m_mod.main.RetornaUsuario();
    e.lAtNivelAtencao = e.lAtAtendPrest = e.lAtInstFisAssist = e.lAtSrvEspecializado = e.lAtEquipamento =
        e.lAtRejeitos = e.lAtInfraEstrutura = true;
    e.tp_unid_id = QStringLiteral("22");
    e.num_alvara = ui::TextoGuardado(u.edtAlvara);
    e.data_exped = textoData(u.edtDtExpedicao);
    // The base may be a loaded record, so the old value is cleared first; with no option chosen
    // (index -1) it would otherwise survive the save.
    e.ind_orgexp.clear();
    if (u.rdgEsferaAdm->itemIndex() == 0)
        e.ind_orgexp = QStringLiteral("1");
    else if (u.rdgEsferaAdm->itemIndex() == 1)
        e.ind_orgexp = QStringLiteral("2");
    e.cod_esfadm = QStringLiteral("04");
    e.cod_ativ = QStringLiteral("04");
    e.pfpj_ind.clear();
    // The stored codes do not follow the radio order: index 1 is stored as 1 with the CPF and 16,
    // index 0 as 3 with the CNPJ and 14. One edit serves both documents, so the choice decides
    // which field receives its text.
    if (u.rdgTpPessoa->itemIndex() == 1) {
        e.pfpj_ind = QStringLiteral("1");
        e.cpf = ui::TextoGuardado(u.edtCpfCnpj);
        e.reten_trib = QStringLiteral("16");
    } else if (u.rdgTpPessoa->itemIndex() == 0) {
        e.pfpj_ind = QStringLiteral("3");
        e.cnpj = ui::TextoGuardado(u.edtCpfCnpj);
        e.reten_trib = QStringLiteral("14");
    }
    // Only an inclusion gets a new id. The record is passed in, so the identification fields must
    // be filled before this point, and the id is kept in m_idAtual because Grava hands it on to
    // GravaEstabelecimento.
    if (m_operacao == 1) {
        m_idAtual = m_mod.cadastros.GeraUnidadeId(e);
        e.unidade_id = m_idAtual;
    }
    e.nivel_dep = QStringLiteral("1");
    e.cod_natorg = QStringLiteral("07");
    e.cod_client = QStringLiteral("01");
    e.cod_turnat = m_combos->code(cmbTurnoAtendimento);
    e.cd_comp_inicial.clear();
    e.cd_comp_final = QStringLiteral("999999");
    e.cd_motivo_desab.clear();
    e.d_tercvur.clear();

    bool ok = true;
    // Any exception while the six lists are rebuilt becomes a false result, and Grava then never
    // calls GravaEstabelecimento.
    try {
        listaDaGrade(e.atendimentos, *vstAtendPrest, {"codatprest", "cod_conven", "usuario"});
        listaDaGrade(e.gestoes, *vstNivelAtencao, {"cod_prog", "ind_estmun", "usuario"});
        listaDaGrade(e.inst_fisicas, *vstInstFisicas,
                     {"cod_instal", "codSubTipo", "ind_tpinst", "qtde_inst", "num_leitos", "usuario"});
        // The grid does not edit the complementary address: a row added
        // here has none, a loaded row keeps its own.
        if (listaDaGrade(e.srv_especializados, *vstSrvEsp,
                         {"codservico", "cod_caract", "d_amb", "d_ambpuv", "d_hosp", "d_hosppuv", "cod_class", "cnpjcpf"}))
            for (TSrvEspecializado& s : e.srv_especializados)
                s.usuario = m_usuario;
        listaDaGrade(e.equipamentos, *vstEquipamentos,
                     {"cod_equip", "qtde_exist", "qtde_uso", "ind_puv", "codTpEquip", "usuario"});
        listaDaGrade(e.rejeitos, *vstRejeitos, {"codrejeito", "usuario"});
    } catch (...) {
        ok = false;
    }

    if (m_operacao == 3 && m_carregado) {
        // A deletion journals the infrastructure row as loaded.
    } else if (rdgFL_ConexaoInternet->itemIndex() < 0 || rdgFL_TelefoniaFixa->itemIndex() < 0) {
        // Without an answer for both internet and fixed telephony there is no infrastructure row
        // at all, even if the mobile question was answered.
        e.infra_estrutura.clear();
    } else {
        // value(0) gives an empty row when the list has none, so first answers start from a blank
        // one, while an existing row keeps the fields the page does not show.
        TInfraEstrutura i = e.infra_estrutura.value(0);
        auto simNao = [](int indice) { return indice == 0 ? QStringLiteral("1") : indice == 1 ? QStringLiteral("2") : QString(); };
        i.fl_conexaointernet = simNao(rdgFL_ConexaoInternet->itemIndex());
        // The stored type is the radio index plus one: the first option gives "1", the third gives
        // "3", and no choice (index -1) gives an empty text.
        const int tipo = rdgTP_ConexaoInternet->itemIndex();
        i.tp_conexaointernet = tipo >= 0 ? QString::number(tipo + 1) : QString();
        i.fl_telefoniafixa = simNao(rdgFL_TelefoniaFixa->itemIndex());
        i.fl_telefoniamovel = simNao(rdgFL_TelefoniaMovel->itemIndex());
        i.usuario = m_usuario;
        e.infra_estrutura = {i};
    }
    // Grava holds a reference to this same record, so the assignment is what makes the rebuilt
    // establishment visible to the save that follows.
    held = e;
    return ok;
}

bool TFrmEstabelecimento::Grava(bool mostraMensagem, bool gravaLogExclusao, bool consiste)
{
    m_mod.cadastros.GravaDtUltimaAtuSist();
    // Removals queued by the grids belong to an edit. A deletion starts with an empty queue
    // because it is built on the whole loaded establishment.
    if (m_operacao == 3)
        m_exclusoes.clear();
    // Each save puts the displayed status back to 1, the value MontaRegistro also writes in
    // statusmov; within this method only a passing consistency run raises it to 2.
    MostraStatus(QStringLiteral("1"));
    TEstabelecimento& held = m_mod.simplificado.Estabelecimento();
    bool ok = MontaRegistro();
    if (ok)
        ok = m_mod.cadastros.GravaEstabelecimento(m_operacao, held, false, &m_exclusoes, gravaLogExclusao, m_idAtual,
                                                  false);
    // This case must be tested before the general failure below, since both arrive with ok false
    // and the clerk would otherwise get the generic message.
    if (!ok && m_mod.cadastros.GravadoPorOutraEstacao()) {
        // Every typed value stays on screen; the removed rows stay queued.
        Mensagem(ui::kindAtencao, savedElsewhereMessage(QStringLiteral("estabelecimento"),
                                                        *m_mod.cadastros.GravadoPorOutraEstacao()));
        return false;
    }
    if (!ok) {
        // The removed rows stay queued, so that the next save journals them.
        // A refused text is shown on its page, with the focus in its field.
        const auto& recusa = m_mod.cadastros.TextoRecusado();
        // The caption stays empty and the control null when no text was refused or when the pages
        // do not show the field; the message is then given without moving the focus.
        QString rotulo;
        QWidget* controle = recusa ? controleDoCampo(recusa->field, rotulo) : nullptr;
        Mensagem(ui::kindPare, saveFailureMessage(recusa, rotulo));
        if (controle)
            focaNaPagina(controle);
        return false;
    }
    m_exclusoes.clear();
    if (mostraMensagem)
        Mensagem(ui::kindInformacao, QStringLiteral("Gravação efetuada."));
    m_mod.main.SetaDadosAlterados(true);
    // From here the establishment exists, so the next save is a change. Staying at 1 would make
    // MontaRegistro generate another id for it.
    if (m_operacao == 1)
        m_operacao = 2;
    // What was written is the base of the next save, checked against the
    // mark this save left.
    held.NmUsuarioEmUso = m_mod.cadastros.MarcaGravada();
    m_carregado = held;
    marcaGravados(*vstNivelAtencao, held.gestoes);
    marcaGravados(*vstAtendPrest, held.atendimentos);
    marcaGravados(*vstInstFisicas, held.inst_fisicas);
    marcaGravados(*vstSrvEsp, held.srv_especializados);
    marcaGravados(*vstEquipamentos, held.equipamentos);
    marcaGravados(*vstRejeitos, held.rejeitos);
    if (consiste) {
        m_mod.main.CarregaUsuarios();
        // With no consistency function set the result counts as not passed, and the status stays
        // at 1.
        const bool limpo = m_consiste && m_consiste(held);
        try {
            // The record is already stored at this point, so an exception from showing the status
            // is dropped and the method still reports success.
            MostraStatus(limpo ? QStringLiteral("2") : QStringLiteral("1"));
        } catch (...) {
        }
    }
    return true;
}

void TFrmEstabelecimento::suiBtnGravarClick()
{
    if (!Valida())
        return;
    if (Mensagem(ui::kindPergunta, QStringLiteral("Confirma ?")) != ui::mrOk)
        return;
    // The first page is selected only after a successful save; after a refusal the page and focus
    // chosen by Grava stay in place.
    if (Grava(true, false, false))
        PagControlEstabelecimentos->setCurrentIndex(0);
}

QWidget* TFrmEstabelecimento::controleDoCampo(const QString& campo, QString& rotulo) const
{
    const Ui::PaginaIdentificacao& u = *m_ui;
    const QList<std::tuple<const char*, QWidget*, const char*>> campos{
        {"kuve", u.edtNoKuve, "KUVE"},
        {"cnpj", u.edtCpfCnpj, "CNPJ/CPF Estabelecimento"},
        {"cpf", u.edtCpfCnpj, "CNPJ/CPF Estabelecimento"},
        {"r_social", u.edtRazaoSocial, "Nome Empresarial"},
        {"nome_fanta", u.edtNomeFantasia, "Nome Fantasia"},
        {"logradouro", u.edtLogradouro, "Logradouro"},
        {"numero", u.edtNoLogradouro, "Número"},
        {"complement", u.edtComplemento, "Complemento"},
        {"bairro", u.edtBairro, "Bairro"},
        {"codmungest", u.edtCdMun, "Código IBGE do Município"},
        {"cod_cep", u.edtCep, "CEP"},
        {"telefone", u.edtTelefone, "Telefone"},
        {"fax", u.edtFax, "Fax"},
        {"e_mail", u.edtEmail, "e-mail"},
        {"num_alvara", u.edtAlvara, "No. do Alvará"},
    };
    for (const auto& [nome, controle, texto] : campos)
        if (campo == QLatin1String(nome)) {
            // The captions are UTF-8 literals, so they need fromUtf8 to keep accents such as the
            // one in "Número"; the field names are plain ASCII and compare as Latin-1.
            rotulo = QString::fromUtf8(texto);
            return controle;
        }
    // The caption is cleared as well, so a caller reusing its variable cannot show the name of
    // another field.
    rotulo.clear();
    return nullptr;
}

void TFrmEstabelecimento::suiBtnPendenciaClick()
{
    if (m_mod.simplificado.Estabelecimento().unidade_id.isEmpty() || !Valida())
        return;
    PagControlEstabelecimentos->setCurrentIndex(0);
    if (m_mod.main.Simplificado()) {
        const TEstabelecimento& e = m_mod.simplificado.Estabelecimento();
        m_mod.main.AtualizaGestorSimplificado(e.codmungest, e.sigestgest);
    }
    // The consistency run works on what the form shows: Grava stores it without a message, then
    // passes the held record to m_consiste and reports the outcome through the status.
    Grava(false, false, true);
    TGestor gestor;
    m_mod.consultas.LeGestor(gestor);
}

void TFrmEstabelecimento::ImprimeFicha()
{
    const TEstabelecimento& e = m_mod.simplificado.Estabelecimento();
    if (!e.unidade_id.isEmpty() && m_imprimeFicha)
        m_imprimeFicha(e.unidade_id, e.nome_fanta);
}

void TFrmEstabelecimento::suiBtnImprimirClick()
{
    // Tested before the validation, so that nothing is saved when there is no sheet to print.
    if (!m_imprimeFicha) {
        FuncaoNaoDisponivel();
        return;
    }
    if (!Valida())
        return;
    PagControlEstabelecimentos->hide();
    // The save comes before the sheet because MontaRegistro refreshes the held record, from which
    // ImprimeFicha takes the id and trade name.
    Grava(false, false, false);
    ImprimeFicha();
    LimpaCampos();
    CarregaRegistro();
    CarregaGrades();
    PagControlEstabelecimentos->show();
}

TInfoExport TFrmEstabelecimento::ParametrosExportacao() const
{
    return TdmMov::InfoExportacaoEstabelecimento(m_mod.simplificado.Estabelecimento().unidade_id,
                                                 PastaArquivosExportacao());
}

void TFrmEstabelecimento::Exporta()
{
    if (!m_exporta) {
        FuncaoNaoDisponivel();
        return;
    }
    TInfoExport info = ParametrosExportacao();
    QString erro;
    // False means the runner was closed without running, so there is no result to report and the
    // status stays as it was.
    if (!m_exporta(info, erro))
        return;
    // The result code selects the reply: 0 for no data, 1 for a file written, 3 for the error
    // text. Other codes end without a message.
    switch (info.valor_1) {
    case 0:
        // When nothing is consisted the clerk is told what comes first.
        Mensagem(ui::kindAtencao,
                 QStringLiteral("ATENÇÃO : \rNão há dados para exportar.") +
                     (info.valor_2 == TdmMov::kMotivoNenhumConsistido
                          ? QStringLiteral("\rExecute a Consistência e corrija as ocorrências antes de exportar.")
                          : QString()));
        break;
    case 1:
        Mensagem(ui::kindInformacao, QStringLiteral("Arquivo gerado com sucesso.\rArquivo: ") + info.texto_11 +
                                         QStringLiteral("\rPasta: ") + info.pasta_exportacao +
                                         QStringLiteral("\rEstabelecimentos: ") + QString::number(info.valor_3));
        // The protocol is shown only when a viewer is set; the status moves to 3 either way.
        if (m_visualizaRelatorio)
            m_visualizaRelatorio(info.texto_12);
        MostraStatus(QStringLiteral("3"));
        break;
    case 3:
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \r") + erro);
        break;
    default:
        break;
    }
}

void TFrmEstabelecimento::suiBtnExportarClick()
{
    Exporta();
}

void TFrmEstabelecimento::Excluir()
{
    // Emptied before the lookup, so that a key left by an earlier deletion cannot pass the test
    // below when nothing is chosen this time.
    m_chaveExclusao.clear();
    m_nomeExclusao.clear();
    Consultar();
    // The held record is cleared, but the deletion is built on the
    // establishment as loaded: every child key of it is journalled.
    LimpaEstabelecimento(m_mod.simplificado.Estabelecimento(), true);
    m_mod.simplificado.NovoEstabelecimento();
    // The question comes last, once there is a key and a loaded establishment. Without the loaded
    // one MontaRegistro would start from a cleared record, with no child keys to journal.
    if (!m_chaveExclusao.isEmpty() && m_carregado &&
        Mensagem(ui::kindPergunta,
                 QStringLiteral("ATENÇÃO : \rEste Estabelecimento será EXCLUÍDO da sua base LOCAL. Confirma a exclusão ? ")) ==
            ui::mrOk)
        Grava(false, false, false);
    // This part runs whether the deletion was confirmed, declined or had nothing to delete, so the
    // form ends up released in every case.
    m_chaveSelecionada.clear();
    m_nomeSelecionado.clear();
    FinalizaOperacao();
    HabilitaAcoes(false);
    limpaRegistro();
}

void TFrmEstabelecimento::suiBtnCancelarClick()
{
    if (Mensagem(ui::kindPergunta, QStringLiteral("Cancelar a edição de dados ?")) != ui::mrOk)
        return;
    // Stopped first, so that the timer no longer fires once the form has been emptied and its
    // title restored.
    timerAlteraInfo->stop();
    LimpaCampos();
    HabilitaCampos(false);
    HabilitaAcoes(false);
    limpaRegistro();
    sPanelDados->setTitle(QStringLiteral("Dados do Estabelecimento de Saúde"));
    PagControlEstabelecimentos->setCurrentIndex(0);
}

void TFrmEstabelecimento::GravaLogConsist()
{
    // The markers are written once for each form object. The counter rises only after the call, so
    // if it throws, the next activation tries again.
    if (m_ativacoes == 0)
        m_mod.simplificado.GravaMarcasConsistencia(QString::fromLatin1(kVersaoPrograma), m_mod.main.Estacao());
    ++m_ativacoes;
}
