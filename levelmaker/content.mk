# `make content`: rebuild the shipped levels from the committed plan. The photos are looked up
# beside the repository (../shared/photos2); PHOTOS=DIR points elsewhere. Preview sheets for review
# land in build/previews/.
PHOTOS ?=
.PHONY: content
content: deps configure
	cmake --build $(BUILD) --target levelmaker -j$(JOBS)
	./$(BUILD)/levelmaker batch levelmaker/plan.json $(if $(PHOTOS),--photos $(PHOTOS))
