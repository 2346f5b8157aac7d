#pragma once
// What the report forms need from the rest of the program, behind one small
// interface so that the program can wire its data modules in and tests can
// answer for them. Every member has a default that works without a
// database: the simplified edition, no competence, the program's folder.

#include <memory>

#include <QString>

namespace reports {

// Answers of a message box.
inline constexpr int kMrOk = 1;
inline constexpr int kMrCancel = 2;

class ReportEnvironment {
public:
    virtual ~ReportEnvironment() = default;

    // The core data module's edition flag (true in this edition).
    virtual bool simplifiedEdition() const;
    // Newest competence of the competence history as "MM/YYYY"; shown in the
    // header outside the simplified edition.
    virtual QString newestCompetence() const;
    // The reports folder of the settings file, with its trailing separator.
    virtual QString reportsFolder() const;
    // The two deployment lines at the top left of every report header.
    virtual QString authorityLine() const;
    virtual QString departmentLine() const;
    // One entry in the program's error log.
    virtual void logError(const QString& text) const;
    // Shows a modal message and answers the button pressed (kMrOk or
    // kMrCancel): kind 0 the plain box, 1 to 4 the program's message box
    // (information, stop, warning, question with "Cancelar"). "\r" in the
    // text breaks a line.
    virtual int message(int kind, const QString& text) const;
};

// Installs the program's environment (null restores the defaults).
void setEnvironment(std::shared_ptr<ReportEnvironment> environment);
const ReportEnvironment& environment();

// Shorthand for environment().message(kind, text).
int mensagem(int kind, const QString& text);

// Version shown in every report header.
inline constexpr const char* kVersaoSistema = "3.0.40";

}  // namespace reports
