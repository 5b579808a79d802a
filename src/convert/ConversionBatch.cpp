#include "ConversionBatch.h"

ConversionBatch::ConversionBatch(BatchWindow &window, MessageService &messages, QObject *parent)
    : QObject(parent), m_window(window), m_messages(messages)
{
}

ConversionBatch::~ConversionBatch() = default;

void ConversionBatch::PushButton2_Click() {}

void ConversionBatch::abandon() {}
