#include "Forms.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

void CreateForms(const TStartParams& params) {
    InitIdeResources();
    new TForm1(params);  // sets Form1 before its start-up runs
    Form2 = new TForm2(Form1);
    Form3 = new TForm3(Form1);
    Form4 = new TForm4(Form1);
}

void DestroyForms() {
    delete Form1;  // the dialogs are its children
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
}
