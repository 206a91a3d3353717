// The kind-10 task on Windows: the optional question, the registry entries of this system's
// family and the uninstall record.
#include <windows.h>

#include "tasks/file_association.h"
#include "language/language_table.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "setup/session.h"

namespace tasks {

void AssociateExtension(const std::string& extension, const std::string& description, const std::string& program_path,
                        const std::string& icon_specification) {
  // The family is chosen at run time; entries are written in the returned order, and a failed
  // write does not stop the later ones.
  for (const RegistryEntry& entry :
       AssociationEntries(extension, description, program_path, icon_specification, platform::IsNtFamily()))
    platform::RegWriteString(entry.root, entry.key, entry.name, entry.data);
}

void RunAssociationTask(const TaskContext& context, const std::string& line, std::vector<std::string>& records) {
  const AssociationTask task = PlanAssociationTask(context, line);
  // Unattended, the question's default answer is Yes.
  if (task.ask && !setup::Session().command_line.unattended) {
    const language::LanguageTable& texts = language::ProcessLanguageTable();
    const std::string question = language::AssociationQuestion(texts, task.extension) + "  ";
    // Any answer but Yes returns before logging, writing or recording, so `records` stays
    // unchanged.
    if (platform::ShowMessage(question, texts.Text(language::kRQ5_Titel), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  platform::Log("file association: .", task.extension, " opens with " + task.program_path);
  AssociateExtension(task.extension, task.description, task.program_path, task.icon_specification);
  // Appended after the writes whether or not they succeeded.
  records.push_back(task.record);
}

}  // namespace tasks
