#include "core/receiptdocument.h"

bool ReceiptDocument::operator==(const ReceiptDocument& other) const
{
    return Title == other.Title && Header == other.Header && Nota == other.Nota && Items == other.Items &&
           SubTotal == other.SubTotal && Bayar == other.Bayar && CashBank == other.CashBank &&
           Kembali == other.Kembali && Footer == other.Footer && FileLogo == other.FileLogo &&
           FileDesain == other.FileDesain && PrintLogoRAW == other.PrintLogoRAW;
}
