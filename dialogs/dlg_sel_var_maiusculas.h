#pragma once
// A line edit's validator that turns what is typed into capitals (accented
// letters too), as the search box and the upper-case fields of the forms do.
#include <QValidator>

class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
