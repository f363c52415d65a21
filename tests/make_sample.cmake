# Makes the shared sample content folder, again whenever the tool was rebuilt
# since, so tests never run on content an older tool made.
if(NOT EXISTS ${DIR}/orlendy.mdb OR ${TOOL} IS_NEWER_THAN ${DIR}/orlendy.mdb)
  file(REMOVE_RECURSE ${DIR})
  file(MAKE_DIRECTORY ${DIR})
  execute_process(COMMAND ${TOOL} ${DIR} --password testpass RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tutor-content failed: ${rc}")
  endif()
endif()
