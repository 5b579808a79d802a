#include "Form1.h"

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Quelvaro"));
    resize(536, 556);
}
